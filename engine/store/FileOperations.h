#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace engine {

// The file calls the key-value store makes, one virtual each, so a test can make any single call fail
// the way a full disk or an odd file system would. Every operation returns what its POSIX call returns
// (-1 on failure) and leaves errno set when it fails.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Creates or truncates a file readable by its owner only; returns a descriptor.
    virtual int OpenForWriting(const std::filesystem::path& path);
    // Opens without blocking, so a FIFO in a file's place cannot hold the game up.
    virtual int OpenForReading(const std::filesystem::path& path);
    // Whether an open descriptor is a regular file, and its size.
    virtual int Inspect(int fd, bool& regularFile, std::uintmax_t& size);
    // A descriptor of a folder, to sync the names in it.
    virtual int OpenFolder(const std::filesystem::path& path);
    virtual std::ptrdiff_t Write(int fd, const char* data, std::size_t size);
    virtual std::ptrdiff_t Read(int fd, char* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    // A second name for `from`; file systems without hard links refuse it (EPERM, ENOTSUP, ...).
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Remove(const std::filesystem::path& path);

    // The real calls.
    static FileOperations& Posix();
};

}  // namespace engine
