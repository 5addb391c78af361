#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

// Every profile value goes through here and is stored as enciphered text (Crypto) in the engine's
// key-value store. A missing key reads as the default. A value that is not valid Base64, does not
// decipher or does not parse as its type is read from the store's backup (the previous save) where it
// is good there, and put back; otherwise it reads as the default. Each such value is logged once.
// Floats are written in the shortest text that reads back to the same float, with "." as the decimal
// mark whatever the locale.
class PlayerPrefsHelper {
public:
    // Flushes the store to disk now.
    static void Save();
    static void DeleteAll();
    static void DeleteKey(std::string_view key);
    static bool HasKey(std::string_view key);

    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool GetBool(std::string_view key, bool defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    // The same, clamped to [min, max] (logged once when it had to be); a float that is not finite
    // reads as the default.
    static int GetInt(std::string_view key, int defaultValue, int min, int max);
    static float GetFloat(std::string_view key, float defaultValue, float min, float max);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    static std::vector<int> GetListInt(std::string_view key);
    static void SetListInt(std::string_view key, const std::vector<int>& list);

    // The text forms, shared with tests.
    static std::string FormatFloat(float value);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    // The store used; the engine's default store unless a test sets another (null restores it).
    static engine::KeyValueStore& Store();
    static void SetStore(engine::KeyValueStore* store);

    // How many keys with unreadable values are remembered as logged; past it, new ones are not logged.
    // The profile has a few dozen keys, so a wholly damaged profile is still reported key by key.
    static constexpr std::size_t MAX_REPORTED_DAMAGED_KEYS = 64;
    static std::size_t ReportedDamagedKeys();
    // Forgets which keys were logged, as a new process would (tests).
    static void ForgetReportedDamage();

private:
    // The deciphered text of a key, or none when absent or unreadable.
    static std::optional<std::string> ReadPlain(std::string_view key);
};

}  // namespace game
