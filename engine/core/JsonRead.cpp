/*
 * Turns JSON text into a document and JSON values into engine types, giving readable messages
 * instead of exceptions. ParseJsonText checks the nesting depth, then parses and translates
 * library errors into a line and column. The ReadValue overloads share a few helpers for numbers,
 * vectors and integers, return false with a message on a bad value, and write their result only on
 * success. JsonReader looks up keys in a document and collects every problem with its file and
 * path, so a caller can go on and report them all together.
 */
#include "engine/core/JsonRead.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Without a line break, find returns npos and substr keeps the whole text.
std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

// nlohmann's message starts with its own position prefix; the reason after it is what people need.
std::string ParseReason(const std::string& what) {
    auto column = what.find("column ");
    if (column != std::string::npos) {
        auto colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    // Messages without a position still start with a bracketed id, which is dropped here; anything
    // else is returned whole.
    auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Converts a count of bytes read, where 1 is the first byte, into a line and column that also
// start at 1. Columns count bytes, so a multi-byte character takes up several.
void LineAndColumn(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
    std::size_t end = std::min(byte, text.size());
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i + 1 < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // Byte 0 or an empty text would give column 0, so 1 is reported instead.
    column = end > lineStart ? end - lineStart : 1;
}

// The byte at which the text first nests deeper than `limit`, or npos. Brackets inside strings do
// not count; the text need not be valid JSON, the parser says what else is wrong with it.
std::size_t TooDeepAt(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash protects exactly one following character, so an escaped quote doesn't
            // end the string and a double backslash doesn't escape the quote after it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text "[[[" returns index 2, the bracket that makes the depth
            // 3.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Accepts integers as well as fractions; very large integers are rounded to the nearest double.
bool ReadNumber(const nlohmann::json& value, double& out, std::string& error) {
    if (!value.is_number()) {
        error = "expected a number, got " + DescribeJson(value);
        return false;
    }
    out = value.get<double>();
    return true;
}

bool ReadFloatNumber(const nlohmann::json& value, float& out, std::string& error) {
    double wide = 0;
    if (!ReadNumber(value, wide, error)) return false;
    // Checked in double first, because converting a value outside the float range is undefined.
    // 1e39 is refused, since the largest float is about 3.4e38.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        error = "value " + value.dump() + " out of range";
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

// Reads [x, y] or [x, y, z] or {"x":.., "y":..[, "z":..]} into up to `maxCount` floats.
bool ReadComponents(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount,
                    std::string& error) {
    // The position in this table is also the index into out.
    static constexpr const char* NAMES[] = {"x", "y", "z"};
    std::string shape = maxCount == 2 ? "[x, y] or {\"x\", \"y\"}" : "[x, y], [x, y, z] or {\"x\", \"y\", \"z\"}";
    if (value.is_array()) {
        // The count limits apply only to the array form. Where two or three are allowed, [1, 2]
        // leaves out[2] as the caller set it.
        if (value.size() < minCount || value.size() > maxCount) {
            error = "expected " + shape + ", got an array of " + std::to_string(value.size());
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string inner;
            if (!ReadFloatNumber(value[i], out[i], inner)) {
                error = "element " + std::to_string(i) + ": " + inner;
                return false;
            }
        }
        return true;
    }
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // maxCount serves as "not found", so "z" is rejected as an unknown key when only two
            // parts are allowed. Keys that are left out keep the caller's starting values.
            std::size_t index = maxCount;
            for (std::size_t i = 0; i < maxCount; ++i)
                if (it.key() == NAMES[i]) index = i;
            if (index == maxCount) {
                error = "unknown key '" + it.key() + "', expected " + shape;
                return false;
            }
            std::string inner;
            if (!ReadFloatNumber(it.value(), out[index], inner)) {
                error = it.key() + ": " + inner;
                return false;
            }
        }
        return true;
    }
    error = "expected " + shape + ", got " + DescribeJson(value);
    return false;
}

// Returns the digit's value from 0 to 15, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <class I>
bool ReadInteger(const nlohmann::json& value, I& out, std::string& error) {
    // Must come before the next test, because nlohmann's is_number_integer is true for unsigned
    // values too, and those above the signed 64-bit range would not survive being read as long
    // long.
    if (value.is_number_unsigned()) {
        auto wide = value.get<unsigned long long>();
        // std::in_range compares correctly across signed and unsigned types. 3000000000 doesn't
        // fit an int and is refused.
        if (!std::in_range<I>(wide)) {
            error = "value " + value.dump() + " out of range";
            return false;
        }
        out = static_cast<I>(wide);
        return true;
    }
    // Negative numbers arrive here, so -1 for an unsigned target fails the range test instead of
    // wrapping.
    if (value.is_number_integer()) {
        auto wide = value.get<long long>();
        if (!std::in_range<I>(wide)) {
            error = "value " + value.dump() + " out of range";
            return false;
        }
        out = static_cast<I>(wide);
        return true;
    }
    // Some tools write every number with a fraction, so 3.0 is taken; 1.5 is not.
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The range is tested before the cast because converting a floating-point value that
        // doesn't fit the integer type is undefined.
        if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<I>::min()) &&
            d <= static_cast<double>(std::numeric_limits<I>::max())) {
            out = static_cast<I>(d);
            return true;
        }
        error = "expected an integer, got " + value.dump();
        return false;
    }
    error = "expected an integer, got " + DescribeJson(value);
    return false;
}

}  // namespace

// Reports failure through error and a false result; out is assigned only when the whole text has
// parsed.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    std::size_t line = 0, column = 0;
    // Runs before the parser, so a document nested deeper than the limit is never built.
    if (std::size_t at = TooDeepAt(text, MAX_JSON_DEPTH); at != std::string_view::npos) {
        // TooDeepAt gives an index from 0 while LineAndColumn expects a count from 1, hence the +
        // 1.
        LineAndColumn(text, at + 1, line, column);
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": arrays and objects nested more than " + std::to_string(MAX_JSON_DEPTH) + " deep";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // This handler must precede the next one, since parse_error derives from the library's
        // general exception and only it carries a byte position.
        LineAndColumn(text, e.byte, line, column);
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                FirstLine(ParseReason(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any type: the library gives no position for it.
        error = "invalid JSON: " + FirstLine(ParseReason(e.what()));
    } catch (const std::exception&) {
        error = "invalid JSON";
    }
    return false;
}

// Wording for use after "got" in messages. It names the kind of value, not its content, so a huge
// array can't flood the error text.
std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        default: return "an unsupported value";
    }
}

// Only true and false are taken; 0, 1 and the string "true" are errors.
bool ReadValue(const nlohmann::json& value, bool& out, std::string& error) {
    if (!value.is_boolean()) {
        error = "expected true or false, got " + DescribeJson(value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& value, int& out, std::string& error) { return ReadInteger(value, out, error); }

bool ReadValue(const nlohmann::json& value, unsigned& out, std::string& error) {
    return ReadInteger(value, out, error);
}

bool ReadValue(const nlohmann::json& value, float& out, std::string& error) {
    return ReadFloatNumber(value, out, error);
}

bool ReadValue(const nlohmann::json& value, double& out, std::string& error) { return ReadNumber(value, out, error); }

bool ReadValue(const nlohmann::json& value, std::string& out, std::string& error) {
    if (!value.is_string()) {
        error = "expected a string, got " + DescribeJson(value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ReadValue(const nlohmann::json& value, Vector2& out, std::string& error) {
    // Zero is the default for a key that is left out, so {"y": 5} reads as (0, 5).
    float parts[2] = {0, 0};
    if (!ReadComponents(value, parts, 2, 2, error)) return false;
    out = {parts[0], parts[1]};
    return true;
}

bool ReadValue(const nlohmann::json& value, Vector3& out, std::string& error) {
    // Two elements are enough: [1, 2] becomes (1, 2, 0).
    float parts[3] = {0, 0, 0};
    if (!ReadComponents(value, parts, 2, 3, error)) return false;
    out = {parts[0], parts[1], parts[2]};
    return true;
}

bool ReadValue(const nlohmann::json& value, Color& out, std::string& error) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Seven characters are a hash and three colour pairs; nine add a pair for alpha.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Starts opaque white, so a text without an alpha pair keeps alpha 1.
            float channels[4] = {1, 1, 1, 1};
            bool valid = true;
            // i steps over the pairs and the + 1 skips the hash. In "#FF8000" it takes 0, 2 and 4:
            // FF gives 255 / 255 = 1, 80 gives 128 / 255, about 0.5, and 00 gives 0.
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
                if (high < 0 || low < 0) {
                    valid = false;
                    break;
                }
                channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
            }
            if (valid) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"";
        return false;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Numbers are taken as they are, without scaling or clamping, so [255, 0, 0] isn't read as
        // [1, 0, 0]. A missing fourth one leaves alpha at 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string inner;
            if (!ReadFloatNumber(value[i], channels[i], inner)) {
                error = "element " + std::to_string(i) + ": " + inner;
                return false;
            }
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    error = "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\", got " + DescribeJson(value);
    return false;
}

// Null has two meanings: a value that isn't an object, which is recorded as an error, or an absent
// key, which is not. A returned pointer refers into the given document and is valid only as long
// as that stays unchanged.
const nlohmann::json* JsonReader::Find(const nlohmann::json& object, std::string_view path, std::string_view key) {
    if (!object.is_object()) {
        Fail(path, "", "expected an object, got " + DescribeJson(object));
        return nullptr;
    }
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const nlohmann::json* JsonReader::Array(const nlohmann::json& object, std::string_view path, std::string_view key,
                                        bool required) {
    const nlohmann::json* found = Find(object, path, key);
    if (!found) {
        // When object isn't an object, Find has already recorded that, so a second error for the
        // same cause is avoided.
        if (required && object.is_object()) Fail(path, key, "is missing");
        return nullptr;
    }
    if (!found->is_array()) {
        Fail(path, key, "expected an array, got " + DescribeJson(*found));
        return nullptr;
    }
    return found;
}

// Follows the same rules as Array: an absent optional key gives null silently, while a wrong type
// is an error even for an optional key.
const nlohmann::json* JsonReader::Object(const nlohmann::json& object, std::string_view path, std::string_view key,
                                         bool required) {
    const nlohmann::json* found = Find(object, path, key);
    if (!found) {
        if (required && object.is_object()) Fail(path, key, "is missing");
        return nullptr;
    }
    if (!found->is_object()) {
        Fail(path, key, "expected an object, got " + DescribeJson(*found));
        return nullptr;
    }
    return found;
}

bool JsonReader::IsObject(const nlohmann::json& value, std::string_view path) {
    if (value.is_object()) return true;
    Fail(path, "", "expected an object, got " + DescribeJson(value));
    return false;
}

// Records the problem and returns, so the caller decides whether to go on.
void JsonReader::Fail(std::string_view path, std::string_view field, const std::string& message) {
    std::string line = file_;
    // Joins only the parts that are present with ": ", for example "level.json: objects[2]: field
    // 'name': is missing".
    auto add = [&line](const std::string& part) { line += (line.empty() ? "" : ": ") + part; };
    if (!path.empty()) add(std::string(path));
    if (!field.empty()) add("field '" + std::string(field) + "'");
    add(message);
    errors_.push_back(std::move(line));
}

// One error per line in the order found, without a trailing line break; empty when nothing failed.
std::string JsonReader::ErrorText() const {
    std::string text;
    for (const std::string& error : errors_) text += (text.empty() ? "" : "\n") + error;
    return text;
}

// At the root there is no leading dot: "" and "a" give "a", while "a" and "b" give "a.b".
std::string JsonReader::Join(std::string_view path, std::string_view child) {
    return path.empty() ? std::string(child) : std::string(path) + "." + std::string(child);
}

std::string JsonReader::Index(std::string_view path, std::size_t i) {
    return std::string(path) + "[" + std::to_string(i) + "]";
}

std::string JsonReader::Number(double v) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 prints as 2.5 and 1234567 as
    // 1.23457e+06. That suits messages but loses precision, and it fits easily in 32 characters.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace engine
