/*
 * Stores typed profile values as encrypted text and reads them back, with a fallback when the text
 * is damaged. Setters format a value, encrypt it and put it in the store; writing the store out is
 * left to Save. Getters decipher and parse the text, try the store's backup when that fails, and
 * end at the caller's default; the ranged getters then clamp the result. Problems go through a
 * process-wide, mutex-guarded list, so a key is logged once until the list is forgotten.
 */
#include "game/core/PlayerPrefsHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Crypto.h"

namespace game {

namespace {

// Returned by reference so that SetStore can assign the pointer and Store can read it; null means
// the default store.
engine::KeyValueStore*& StoreOverride() {
    static engine::KeyValueStore* store = nullptr;
    return store;
}

std::string_view Trim(std::string_view text) {
    // isspace is undefined for most negative values, which a plain char may hold for non-ASCII
    // bytes, hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void WritePlain(std::string_view key, std::string_view plain) {
    PlayerPrefsHelper::Store().Set(key, Crypto::Encrypt(plain));
}

// The keys already logged as unreadable, for the whole process; reads may come from any thread.
struct DamageReports {
    std::mutex mutex;
    // The transparent comparison lets contains take a string_view without building a string.
    std::set<std::string, std::less<>> keys;
    bool capLogged = false;
};

DamageReports& Reports() {
    static DamageReports reports;
    return reports;
}

// Logs `message` once for `key` in the process.
void ReportOnce(std::string_view key, const std::string& message) {
    DamageReports& reports = Reports();
    // Logged under the lock, so two threads reading the same key cannot both log it.
    std::lock_guard lock(reports.mutex);
    // The list is shared by every kind of report: a key already logged as unreadable stays silent
    // when it is later out of range.
    if (reports.keys.contains(key)) return;
    // Bounds both the log and the set: past the limit one general warning is given and new keys
    // are no longer recorded.
    if (reports.keys.size() >= PlayerPrefsHelper::MAX_REPORTED_DAMAGED_KEYS) {
        if (!reports.capLogged)
            engine::Log::Warning("more profile values are not readable; no longer naming them");
        reports.capLogged = true;
        return;
    }
    reports.keys.emplace(key);
    engine::Log::Warning(message);
}

// A stored value read as a T: `parse` turns deciphered text into a value. A value that is not
// readable (not Base64, does not decipher, does not parse) is taken from the backup where it is good
// there, and put back in the store so the next save keeps it; otherwise it reads as absent.
template <class T, class Parse>
std::optional<T> ReadTyped(std::string_view key, const char* kind, Parse parse) {
    engine::KeyValueStore& store = PlayerPrefsHelper::Store();
    std::optional<std::string> stored = store.Get(key);
    // An absent key is not damage: nothing is logged and the backup is not asked, so a deleted
    // value does not come back from the previous save.
    if (!stored) return std::nullopt;
    auto read = [&](const std::string& text, std::string& why) -> std::optional<T> {
        std::optional<std::string> plain = Crypto::TryDecrypt(text);
        if (!plain) {
            why = "does not decipher";
            return std::nullopt;
        }
        std::optional<T> value = parse(*plain);
        if (!value) why = std::string("is not ") + kind;
        return value;
    };
    std::string why;
    if (std::optional<T> value = read(*stored, why)) return value;
    const std::string what = "profile value of '" + std::string(key) + "' " + why;
    std::string backupWhy;
    // A backup equal to the stored text would fail the same way, so it is not tried.
    if (std::optional<std::string> backup = store.GetBackup(key); backup && *backup != *stored) {
        if (std::optional<T> value = read(*backup, backupWhy)) {
            ReportOnce(key, what + "; using the one of the previous save");
            // The backup is copied still encrypted, just as it was read. This means a getter can
            // change the store.
            store.Set(key, *backup);
            return value;
        }
    }
    ReportOnce(key, what + "; using the default");
    return std::nullopt;
}

template <class T>
T Clamped(std::string_view key, T value, T defaultValue, T min, T max) {
    if constexpr (std::is_floating_point_v<T>) {
        // NaN fails both comparisons below and would come out as max, so non-finite values are
        // turned away first.
        if (!std::isfinite(value)) {
            ReportOnce(key, "profile value of '" + std::string(key) + "' is not a finite number; using the default");
            return defaultValue;
        }
    }
    // With the range 1 to 160, 500 reads as 160 and 0 as 1. The store keeps the old value, and a
    // default outside the range is clamped as well.
    if (value >= min && value <= max) return value;
    const T clamped = value < min ? min : max;
    std::ostringstream message;
    message << "profile value of '" << key << "' is " << value << ", outside " << min << " to " << max
            << "; using " << clamped;
    ReportOnce(key, message.str());
    return clamped;
}

}  // namespace

engine::KeyValueStore& PlayerPrefsHelper::Store() {
    if (engine::KeyValueStore* store = StoreOverride()) return *store;
    return engine::KeyValueStore::Default();
}

// The pointer is kept but not owned: the store must outlive its use here, and null returns to the
// default one.
void PlayerPrefsHelper::SetStore(engine::KeyValueStore* store) {
    StoreOverride() = store;
}

void PlayerPrefsHelper::Save() {
    Store().Save();
}
void PlayerPrefsHelper::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefsHelper::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
bool PlayerPrefsHelper::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

// Any deciphered text is accepted, so the backup is used only when deciphering fails, not when the
// contents make no sense to the caller.
std::optional<std::string> PlayerPrefsHelper::ReadPlain(std::string_view key) {
    // Damaged or foreign data with no good backup reads as absent.
    return ReadTyped<std::string>(key, "text", [](const std::string& text) { return std::optional(text); });
}

std::size_t PlayerPrefsHelper::ReportedDamagedKeys() {
    DamageReports& reports = Reports();
    std::lock_guard lock(reports.mutex);
    return reports.keys.size();
}

void PlayerPrefsHelper::ForgetReportedDamage() {
    DamageReports& reports = Reports();
    std::lock_guard lock(reports.mutex);
    reports.keys.clear();
    reports.capLogged = false;
}

void PlayerPrefsHelper::SetBool(std::string_view key, bool value) {
    WritePlain(key, value ? "True" : "False");
}
void PlayerPrefsHelper::SetInt(std::string_view key, int value) {
    WritePlain(key, std::to_string(value));
}
void PlayerPrefsHelper::SetFloat(std::string_view key, float value) {
    WritePlain(key, FormatFloat(value));
}
void PlayerPrefsHelper::SetString(std::string_view key, std::string_view value) {
    WritePlain(key, value);
}

bool PlayerPrefsHelper::GetBool(std::string_view key, bool defaultValue) {
    return ReadTyped<bool>(key, "true or false", [](const std::string& t) { return ParseBool(t); })
        .value_or(defaultValue);
}

int PlayerPrefsHelper::GetInt(std::string_view key, int defaultValue) {
    return ReadTyped<int>(key, "a whole number that fits 32 bits", [](const std::string& t) { return ParseInt(t); })
        .value_or(defaultValue);
}

float PlayerPrefsHelper::GetFloat(std::string_view key, float defaultValue) {
    return ReadTyped<float>(key, "a number", [](const std::string& t) { return ParseFloat(t); })
        .value_or(defaultValue);
}

int PlayerPrefsHelper::GetInt(std::string_view key, int defaultValue, int min, int max) {
    return Clamped(key, GetInt(key, defaultValue), defaultValue, min, max);
}

float PlayerPrefsHelper::GetFloat(std::string_view key, float defaultValue, float min, float max) {
    return Clamped(key, GetFloat(key, defaultValue), defaultValue, min, max);
}

std::string PlayerPrefsHelper::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> plain = ReadPlain(key);
    return plain ? *plain : std::string(defaultValue);
}

std::vector<int> PlayerPrefsHelper::GetListInt(std::string_view key) {
    std::vector<int> list;
    std::optional<std::string> plain = ReadPlain(key);
    if (!plain) return list;
    std::string_view text = *plain;
    std::size_t start = 0;
    // For "3;7;" the pieces are 3, 7 and an empty one at the end, which ParseInt refuses; the next
    // start is 5, past the size of 4, and the loop ends. Other unreadable pieces are dropped the
    // same way, without a report.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        if (std::optional<int> value = ParseInt(text.substr(start, end - start))) list.push_back(*value);
        start = end + 1;
    }
    return list;
}

void PlayerPrefsHelper::SetListInt(std::string_view key, const std::vector<int>& list) {
    // An empty list is stored as no key at all, which GetListInt reads back as an empty list.
    if (list.empty()) {
        DeleteKey(key);
        return;
    }
    std::string text;
    for (int value : list) {
        text += std::to_string(value);
        text += ';';
    }
    WritePlain(key, text);
}

std::string PlayerPrefsHelper::FormatFloat(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f becomes 0.1 and 1.0f becomes 1.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<bool> PlayerPrefsHelper::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<int> PlayerPrefsHelper::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus sign but no plus, and skips no blanks, so both are removed
    // beforehand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used: 12abc stops early and 2147483648 overflows a 32-bit int, and
    // both give no value instead of a partial or clamped one.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> PlayerPrefsHelper::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    // "nan" and "inf" read as floats, but no stored amount or multiplier is one.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace game
