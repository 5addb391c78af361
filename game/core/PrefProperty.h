#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/PlayerPrefsHelper.h"

namespace game {

// One persisted profile property: backed by one store key and cached after the first read. The
// setter fills the cache and writes the store at once; later changes to the store by other paths are
// not seen until the cache is forgotten (a restart). A number read from the store is clamped to the
// property's range, so a damaged or edited profile cannot open level -7 or overflow a count.
template <class T>
class PrefProperty {
public:
    constexpr PrefProperty(const char* key, T defaultValue)
        : key_(key), default_(defaultValue), min_(std::numeric_limits<T>::lowest()),
          max_(std::numeric_limits<T>::max()) {}
    constexpr PrefProperty(const char* key, T defaultValue, T min, T max)
        : key_(key), default_(defaultValue), min_(min), max_(max) {}
    PrefProperty(const PrefProperty&) = delete;
    PrefProperty& operator=(const PrefProperty&) = delete;

    T Get() const {
        if (!cache_) cache_ = Read();
        return *cache_;
    }
    void Set(T value) {
        cache_ = value;
        Write(value);
    }
    operator T() const { return Get(); }  // NOLINT: reads like the property it stands for
    PrefProperty& operator=(T value) {
        Set(value);
        return *this;
    }
    PrefProperty& operator+=(T delta) {
        Set(Add(Get(), delta));
        return *this;
    }
    PrefProperty& operator-=(T delta) {
        Set(Subtract(Get(), delta));
        return *this;
    }

    const char* key() const { return key_; }
    T defaultValue() const { return default_; }
    T min() const { return min_; }
    T max() const { return max_; }
    bool IsCached() const { return cache_.has_value(); }
    // Only a new process does this in the game; tests call it to stand for a restart.
    void ForgetCache() { cache_.reset(); }

private:
    // Counts saturate instead of wrapping (a signed overflow is undefined besides).
    static T Add(T a, T b) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            T sum{};
            if (!__builtin_add_overflow(a, b, &sum)) return sum;
            return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
        } else {
            return a + b;
        }
    }
    static T Subtract(T a, T b) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            T difference{};
            if (!__builtin_sub_overflow(a, b, &difference)) return difference;
            return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
        } else {
            return a - b;
        }
    }
    T Read() const {
        if constexpr (std::is_same_v<T, bool>)
            return PlayerPrefsHelper::GetBool(key_, default_);
        else if constexpr (std::is_same_v<T, int>)
            return PlayerPrefsHelper::GetInt(key_, default_, min_, max_);
        else
            return PlayerPrefsHelper::GetFloat(key_, default_, min_, max_);
    }
    void Write(T value) const {
        if constexpr (std::is_same_v<T, bool>)
            PlayerPrefsHelper::SetBool(key_, value);
        else if constexpr (std::is_same_v<T, int>)
            PlayerPrefsHelper::SetInt(key_, value);
        else
            PlayerPrefsHelper::SetFloat(key_, value);
    }

    const char* key_;
    T default_;
    T min_;
    T max_;
    mutable std::optional<T> cache_;
};

// The string property CURRENT_NAME_SKIN: its getter re-reads the store whenever the cache is empty.
class PrefStringProperty {
public:
    constexpr PrefStringProperty(const char* key, const char* defaultValue)
        : key_(key), default_(defaultValue) {}
    PrefStringProperty(const PrefStringProperty&) = delete;
    PrefStringProperty& operator=(const PrefStringProperty&) = delete;

    std::string Get() const {
        if (!cache_ || cache_->empty()) cache_ = PlayerPrefsHelper::GetString(key_, default_);
        return *cache_;
    }
    void Set(std::string_view value) {
        cache_ = std::string(value);
        PlayerPrefsHelper::SetString(key_, value);
    }
    operator std::string() const { return Get(); }  // NOLINT: reads like the property it stands for
    PrefStringProperty& operator=(std::string_view value) {
        Set(value);
        return *this;
    }
    const char* key() const { return key_; }
    const char* defaultValue() const { return default_; }
    void ForgetCache() { cache_.reset(); }

private:
    const char* key_;
    const char* default_;
    mutable std::optional<std::string> cache_;
};

}  // namespace game
