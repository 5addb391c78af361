#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/FileOperations.h"

namespace engine {

// Replaces `path` with `text` so that a crash or a full disk leaves either the old file or the new
// one, never a torn mix: a temporary file beside it is written, synced and renamed over it.
// False with a reason (and the old file untouched) when a step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error,
                         FileOperations& files = FileOperations::Posix());

// Reads a whole small regular file (at most `limit` bytes). False when it is missing, not a regular
// file, larger, or unreadable; `missing` tells the first case apart.
bool ReadSmallFile(const std::filesystem::path& path, std::size_t limit, std::string& text, bool& missing,
                   std::string& error, FileOperations& files = FileOperations::Posix());

}  // namespace engine
