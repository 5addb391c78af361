#include "game/core/PlayerPrefsHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Crypto.h"

namespace game {

namespace {

engine::KeyValueStore*& StoreOverride() {
    static engine::KeyValueStore* store = nullptr;
    return store;
}

std::string_view Trim(std::string_view text) {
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
    std::set<std::string, std::less<>> keys;
    bool capLogged = false;
};

DamageReports& Reports() {
    static DamageReports reports;
    return reports;
}

void ReportDamaged(std::string_view key) {
    DamageReports& reports = Reports();
    // Logged under the lock, so two threads reading the same key cannot both log it.
    std::lock_guard lock(reports.mutex);
    if (reports.keys.contains(key)) return;
    if (reports.keys.size() >= PlayerPrefsHelper::MAX_REPORTED_DAMAGED_KEYS) {
        if (!reports.capLogged)
            engine::Log::Warning("more profile values are not readable; no longer naming them");
        reports.capLogged = true;
        return;
    }
    reports.keys.emplace(key);
    engine::Log::Warning("profile value of '" + std::string(key) + "' is not readable; using the default");
}

}  // namespace

engine::KeyValueStore& PlayerPrefsHelper::Store() {
    if (engine::KeyValueStore* store = StoreOverride()) return *store;
    return engine::KeyValueStore::Default();
}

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

std::optional<std::string> PlayerPrefsHelper::ReadPlain(std::string_view key) {
    std::optional<std::string> stored = Store().Get(key);
    if (!stored) return std::nullopt;
    std::optional<std::string> plain = Crypto::TryDecrypt(*stored);
    // Damaged or foreign data reads as absent.
    if (!plain) ReportDamaged(key);
    return plain;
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
    std::optional<std::string> plain = ReadPlain(key);
    if (!plain) return defaultValue;
    return ParseBool(*plain).value_or(defaultValue);
}

int PlayerPrefsHelper::GetInt(std::string_view key, int defaultValue) {
    std::optional<std::string> plain = ReadPlain(key);
    if (!plain) return defaultValue;
    return ParseInt(*plain).value_or(defaultValue);
}

float PlayerPrefsHelper::GetFloat(std::string_view key, float defaultValue) {
    std::optional<std::string> plain = ReadPlain(key);
    if (!plain) return defaultValue;
    return ParseFloat(*plain).value_or(defaultValue);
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
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        if (std::optional<int> value = ParseInt(text.substr(start, end - start))) list.push_back(*value);
        start = end + 1;
    }
    return list;
}

void PlayerPrefsHelper::SetListInt(std::string_view key, const std::vector<int>& list) {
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
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    return value;
}

}  // namespace game
