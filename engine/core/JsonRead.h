#pragma once

#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// How deeply arrays and objects may nest in a data file. Copying and printing a JSON value recurse
// once per level, so a file nested without bound would exhaust the stack; no file we write comes
// near this.
constexpr std::size_t MAX_JSON_DEPTH = 256;

// Parses JSON text without letting an exception out. False, with one line saying where and why in
// `error`, when the text is not JSON or nests deeper than MAX_JSON_DEPTH.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// Strict value readers: a number never takes a string, an int never takes 1.5, a float never takes a
// number beyond float range. Each fills `error` with what it expected and what it got.
bool ReadValue(const nlohmann::json& value, bool& out, std::string& error);
bool ReadValue(const nlohmann::json& value, int& out, std::string& error);
bool ReadValue(const nlohmann::json& value, unsigned& out, std::string& error);
bool ReadValue(const nlohmann::json& value, float& out, std::string& error);
bool ReadValue(const nlohmann::json& value, double& out, std::string& error);
bool ReadValue(const nlohmann::json& value, std::string& out, std::string& error);
bool ReadValue(const nlohmann::json& value, Vector2& out, std::string& error);
bool ReadValue(const nlohmann::json& value, Vector3& out, std::string& error);
bool ReadValue(const nlohmann::json& value, Color& out, std::string& error);
// Names the JSON type of a value for messages ("a string", "an array").
std::string DescribeJson(const nlohmann::json& value);

// Enums without a name table are read by their integer value.
template <class E>
    requires std::is_enum_v<E>
bool ReadValue(const nlohmann::json& value, E& out, std::string& error) {
    using U = std::underlying_type_t<E>;
    bool inRange = false;
    if (value.is_number_unsigned()) {
        inRange = std::in_range<U>(value.get<unsigned long long>());
    } else if (value.is_number_integer()) {
        inRange = std::in_range<U>(value.get<long long>());
    } else {
        error = "expected an integer, got " + DescribeJson(value);
        return false;
    }
    if (!inRange) {
        error = "value " + value.dump() + " out of range";
        return false;
    }
    out = static_cast<E>(value.get<U>());
    return true;
}

template <class V>
bool ReadValue(const nlohmann::json& value, std::vector<V>& out, std::string& error);

template <class V>
concept ReadableValue = requires(const nlohmann::json& j, V& v, std::string& e) {
    { ReadValue(j, v, e) } -> std::same_as<bool>;
};

template <class V>
bool ReadValue(const nlohmann::json& value, std::vector<V>& out, std::string& error) {
    if (!value.is_array()) {
        error = "expected an array, got " + DescribeJson(value);
        return false;
    }
    std::vector<V> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        V item{};
        std::string inner;
        if (!ReadValue(value[i], item, inner)) {
            error = "element " + std::to_string(i) + ": " + inner;
            return false;
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

// Checked access to the members of one data file. Every problem is kept as one line naming the
// file, the object's path inside it ("states[2].transitions[0]") and the field, so a loader reports
// what a person can find in the file instead of the JSON library's words.
class JsonReader {
public:
    explicit JsonReader(std::string file = {}) : file_(std::move(file)) {}

    // Reads `object[key]` into `out` when it is there and leaves `out` alone when it is not; false
    // (with an error) when it is there but of the wrong type, or when `object` is no object.
    template <class V>
    bool Optional(const nlohmann::json& object, std::string_view path, std::string_view key, V& out) {
        const nlohmann::json* found = Find(object, path, key);
        if (!found) return object.is_object();
        return Convert(*found, path, key, out);
    }
    // The same, and a missing member is an error too.
    template <class V>
    bool Required(const nlohmann::json& object, std::string_view path, std::string_view key, V& out) {
        const nlohmann::json* found = Find(object, path, key);
        if (!found) {
            if (object.is_object()) Fail(path, key, "is missing");
            return false;
        }
        return Convert(*found, path, key, out);
    }
    // A number that must also lie within [min, max]; out of range is an error naming the bounds.
    template <class V>
        requires std::is_arithmetic_v<V>
    bool Optional(const nlohmann::json& object, std::string_view path, std::string_view key, V& out, V min, V max) {
        V read = out;
        if (!Optional(object, path, key, read)) return false;
        return InRange(path, key, read, min, max, out);
    }
    template <class V>
        requires std::is_arithmetic_v<V>
    bool Required(const nlohmann::json& object, std::string_view path, std::string_view key, V& out, V min, V max) {
        V read = out;
        if (!Required(object, path, key, read)) return false;
        return InRange(path, key, read, min, max, out);
    }

    // The member as an array or an object: null when absent (or, with an error, of another type).
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view path, std::string_view key,
                                bool required = false);
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view path, std::string_view key,
                                 bool required = false);
    // Checks that a value found some other way (an element of a list) is an object.
    bool IsObject(const nlohmann::json& value, std::string_view path);

    void Fail(std::string_view path, std::string_view field, const std::string& message);

    const std::string& file() const { return file_; }
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // The first problem; empty when there is none.
    std::string FirstError() const { return errors_.empty() ? std::string{} : errors_.front(); }
    // Every problem, one a line.
    std::string ErrorText() const;

    static std::string Join(std::string_view path, std::string_view child);
    static std::string Index(std::string_view path, std::size_t i);

private:
    const nlohmann::json* Find(const nlohmann::json& object, std::string_view path, std::string_view key);
    template <class V>
    bool Convert(const nlohmann::json& value, std::string_view path, std::string_view key, V& out) {
        std::string error;
        V read{};
        if (!ReadValue(value, read, error)) {
            Fail(path, key, error);
            return false;
        }
        out = std::move(read);
        return true;
    }
    template <class V>
    bool InRange(std::string_view path, std::string_view key, V read, V min, V max, V& out) {
        if (!(read >= min && read <= max)) {
            Fail(path, key, "must be from " + Number(min) + " to " + Number(max) + ", got " + Number(read));
            return false;
        }
        out = read;
        return true;
    }
    static std::string Number(double v);

    std::string file_;
    std::vector<std::string> errors_;
};

}  // namespace engine
