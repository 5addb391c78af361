/*
 * Writes and reads whole small files through a FileOperations interface that reports failures by
 * errno. Writing fills a temporary file, flushes and closes it, then renames it over the target,
 * so the target's old content stays until the new content is complete. Both functions return false
 * with a readable reason in error, and close the descriptor on the way out.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Reason(const std::string& step, const std::filesystem::path& path, int error) {
    return step + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error,
                         FileOperations& files) {
    std::filesystem::path temporary = path;
    // Appended to the full name, so save.json becomes save.json.tmp in the same folder; a rename
    // can't cross file systems.
    temporary += ".tmp";
    const int fd = files.OpenForWriting(temporary);
    if (fd < 0) {
        error = Reason("cannot create", temporary, errno);
        return false;
    }
    std::size_t done = 0;
    // A write may take only part of the data: if 4 of 10 bytes go out, the next round offers the
    // other 6. Empty text skips the loop and yields an empty file.
    while (done < text.size()) {
        const std::ptrdiff_t wrote = files.Write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, so a full disk is reported. The reason is built
            // before Close and Remove, which may change errno.
            error = Reason("cannot write", temporary, wrote < 0 ? errno : ENOSPC);
            files.Close(fd);
            files.Remove(temporary);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Flushing must come before the rename, or a power cut could leave the final name on
    // incomplete content.
    if (files.Sync(fd) != 0) {
        error = Reason("cannot flush", temporary, errno);
        files.Close(fd);
        files.Remove(temporary);
        return false;
    }
    if (files.Close(fd) != 0) {
        error = Reason("cannot close", temporary, errno);
        files.Remove(temporary);
        return false;
    }
    if (files.Rename(temporary, path) != 0) {
        error = Reason("cannot rename the temporary file over", path, errno);
        files.Remove(temporary);
        return false;
    }
    // The new name survives a power cut only once the folder is synced too; the file itself is whole
    // either way, so a failure here is not worth reporting.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (const int dir = files.OpenFolder(folder); dir >= 0) {
        files.Sync(dir);
        files.Close(dir);
    }
    return true;
}

bool ReadSmallFile(const std::filesystem::path& path, std::size_t limit, std::string& text, bool& missing,
                   std::string& error, FileOperations& files) {
    missing = false;
    const int fd = files.OpenForReading(path);
    if (fd < 0) {
        // Lets the caller tell an absent file from one that exists but can't be opened.
        missing = errno == ENOENT;
        error = Reason("cannot open", path, errno);
        return false;
    }
    bool regular = false;
    std::uintmax_t size = 0;
    if (files.Inspect(fd, regular, size) != 0 || !regular || size > limit) {
        error = regular ? path.string() + " is larger than " + std::to_string(limit) + " bytes"
                        : path.string() + " is not a regular file";
        files.Close(fd);
        return false;
    }
    // Earlier failures leave the caller's text untouched; a later one can leave part of the file
    // in it.
    text.clear();
    char buffer[4096];
    for (;;) {
        const std::ptrdiff_t got = files.Read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = Reason("cannot read", path, errno);
            files.Close(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may grow after Inspect, so the limit is checked again per chunk; text
        // overshoots it by at most one buffer. Exactly limit bytes is accepted.
        if (text.size() > limit) {
            error = path.string() + " is larger than " + std::to_string(limit) + " bytes";
            files.Close(fd);
            return false;
        }
    }
    files.Close(fd);
    return true;
}

}  // namespace engine
