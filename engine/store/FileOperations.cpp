/*
 * Passes each operation straight to its POSIX call, with no retries, so short reads and writes and
 * EINTR are left to the caller to handle.
 */
#include "engine/store/FileOperations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int FileOperations::OpenForWriting(const std::filesystem::path& path) {
    // The mode counts only when the file is created; one already there keeps its own and is
    // emptied.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

int FileOperations::OpenForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int FileOperations::Inspect(int fd, bool& regularFile, std::uintmax_t& size) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return -1;
    regularFile = S_ISREG(status.st_mode);
    // Anything but a regular file reports size 0. A failed fstat returns above and leaves both
    // outputs as they were.
    size = regularFile ? static_cast<std::uintmax_t>(status.st_size) : 0;
    return 0;
}

int FileOperations::OpenFolder(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::ptrdiff_t FileOperations::Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

std::ptrdiff_t FileOperations::Read(int fd, char* data, std::size_t size) {
    return ::read(fd, data, size);
}

int FileOperations::Sync(int fd) {
    return ::fsync(fd);
}

int FileOperations::Close(int fd) {
    return ::close(fd);
}

int FileOperations::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str());
}

int FileOperations::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // An existing target is replaced in one step, so its name refers to either the old file or the
    // new one throughout.
    return ::rename(from.c_str(), to.c_str());
}

int FileOperations::Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}

FileOperations& FileOperations::Posix() {
    static FileOperations posix;
    return posix;
}

}  // namespace engine
