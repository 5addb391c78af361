#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The text-line import form of the catalogues: one entry per line, fields separated by commas.
struct TextLines {
    static std::string_view Trim(std::string_view text);
    // Calls `line` with each line that is not blank and its 1-based number; "\r\n" ends lines too.
    static void ForEach(std::string_view text, const std::function<void(std::string_view, int)>& line);
    // Every comma-separated field, empty ones kept.
    static std::vector<std::string_view> Split(std::string_view line);
    // A whole decimal int, blanks around it allowed; none for anything else.
    static std::optional<int> ParseInt(std::string_view field);
};

}  // namespace game
