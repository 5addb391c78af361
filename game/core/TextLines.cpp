/*
 * Cuts imported text into lines, lines into fields and fields into ints. Nothing is copied: the
 * views handed out point into the caller's text, which has to outlive them.
 */
#include "game/core/TextLines.h"

#include <cctype>
#include <charconv>

namespace game {

std::string_view TextLines::Trim(std::string_view text) {
    // The cast matters, since std::isspace is undefined for a negative char.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void TextLines::ForEach(std::string_view text, const std::function<void(std::string_view, int)>& line) {
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view current = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before the blank test, so numbers match the source: "a\n\nb" reports a as 1 and
        // b as 3.
        ++number;
        if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
        if (!Trim(current).empty()) line(current, number);
    }
}

std::vector<std::string_view> TextLines::Split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = line.find(',', start);
        // Pushed before the exit test, so "a,,b" gives three fields, "a," two, and an empty line
        // one empty field.
        fields.push_back(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::optional<int> TextLines::ParseInt(std::string_view field) {
    field = Trim(field);
    // std::from_chars takes a minus sign but no plus.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end test refuses trailing text: " +12 " gives 12, "12x" none. Overflow arrives through
    // error.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace game
