/*
 * Converts JSON values to typed C++ values, or explains what was expected and what came instead.
 * Each ReadValue overload checks the JSON kind and assigns out only once the whole value is valid,
 * so a failed read leaves the caller's value as it was. Floats, vector parts and colour array
 * elements share ReadFloatNumber and with it one range check; errors from nested parts get their
 * index or key in front.
 */
#include "engine/core/FieldReaders.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool ReadNumber(const nlohmann::json& value, double& out, std::string& error) {
    if (!value.is_number()) {
        error = "expected a number, got " + DescribeJson(value);
        return false;
    }
    // Integers beyond 2^53 may be rounded here, as a double cannot hold them all.
    out = value.get<double>();
    return true;
}

bool ReadFloatNumber(const nlohmann::json& value, float& out, std::string& error) {
    double wide = 0;
    if (!ReadNumber(value, wide, error)) return false;
    // Checked while still a double, because converting a value outside float's range is undefined.
    // 1e39 is refused, for example.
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
    static constexpr const char* NAMES[] = {"x", "y", "z"};
    std::string shape = maxCount == 2 ? "[x, y] or {\"x\", \"y\"}" : "[x, y], [x, y, z] or {\"x\", \"y\", \"z\"}";
    if (value.is_array()) {
        if (value.size() < minCount || value.size() > maxCount) {
            error = "expected " + shape + ", got an array of " + std::to_string(value.size());
            return false;
        }
        // Elements are written as they are read, so a failure at y leaves x already stored;
        // callers therefore pass a temporary array.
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
        // Keys may come in any order, and minCount applies to arrays only. An absent key keeps the
        // caller's preset value, so {"y": 2} read as a Vector2 gives (0, 2).
        for (auto it = value.begin(); it != value.end(); ++it) {
            // maxCount stands for "not found". Only the first maxCount names are compared, so "z"
            // is an unknown key for a Vector2.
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers detect a bad digit by the negative value.
    return -1;
}

}  // namespace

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
        // Reached by the library's remaining kinds, binary and discarded.
        default: return "an unsupported value";
    }
}

bool ReadValue(const nlohmann::json& value, bool& out, std::string& error) {
    // Numbers are not converted, so 0 and 1 are refused.
    if (!value.is_boolean()) {
        error = "expected true or false, got " + DescribeJson(value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& value, int& out, std::string& error) {
    // The library counts unsigned values as integers too, so this test must come first. Read as a
    // signed 64-bit number, 18446744073709551615 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto wide = value.get<unsigned long long>();
        if (!std::in_range<int>(wide)) {
            error = "value " + value.dump() + " out of range";
            return false;
        }
        out = static_cast<int>(wide);
        return true;
    }
    if (value.is_number_integer()) {
        auto wide = value.get<long long>();
        if (!std::in_range<int>(wide)) {
            error = "value " + value.dump() + " out of range";
            return false;
        }
        out = static_cast<int>(wide);
        return true;
    }
    // Some tools write every number with a fraction, so 3.0 is taken; 1.5 is not.
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The range test comes before the cast, which is undefined for values an int cannot hold.
        // Both int limits are exact as doubles, so 2147483647.0 passes and 2147483648.0 does not;
        // infinity and NaN fail as well.
        if (std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
        error = "expected an integer, got " + value.dump();
        return false;
    }
    error = "expected an integer, got " + DescribeJson(value);
    return false;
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
    float parts[2] = {0, 0};
    if (!ReadComponents(value, parts, 2, 2, error)) return false;
    out = {parts[0], parts[1]};
    return true;
}

bool ReadValue(const nlohmann::json& value, Vector3& out, std::string& error) {
    // The preset z of 0 remains when only [x, y] is given.
    float parts[3] = {0, 0, 0};
    if (!ReadComponents(value, parts, 2, 3, error)) return false;
    out = {parts[0], parts[1], parts[2]};
    return true;
}

bool ReadValue(const nlohmann::json& value, Color& out, std::string& error) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 1, so a colour without it is opaque.
            float channels[4] = {1, 1, 1, 1};
            bool valid = true;
            // Steps over digit pairs after the '#'; the length check ensures that i + 2 stays
            // inside the text. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0 and the
            // preset alpha 1.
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
        // Both a wrong length and a bad digit end here.
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"";
        return false;
    }
    // Array channels are used as given, neither divided by 255 nor clamped, so full red is [1, 0,
    // 0]. Arrays of other sizes fall through to the last error.
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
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

}  // namespace engine
