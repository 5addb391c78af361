/*
 * Keeps one enciphered JSON document under a preference key and rewrites it without losing text
 * that could not be read. Load or MarkDamaged holds the raw stored text in damagedText_, and the
 * next Save copies it to the side key before overwriting. That link lives in the object, so the
 * same StoredRecord has to serve both the load and the save; a fresh one that only saves sets
 * nothing aside. The static readers check a value's JSON type before converting it, so a wrong
 * type is a result and not an exception.
 */
#include "game/core/StoredRecord.h"

#include <limits>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Crypto.h"
#include "game/core/PlayerPrefsHelper.h"

namespace game {

namespace {

// One line per key and damaged text, however often the record is loaded (the level map reloads its
// records); bounded by the few keys that hold records.
bool FirstReport(const std::string& key, const std::string& storedText) {
    static std::map<std::string, std::string, std::less<>> reported;
    auto [entry, added] = reported.try_emplace(key, storedText);
    if (added) return true;
    if (entry->second == storedText) return false;
    // The latest text replaces the earlier one, so a record damaged in a new way is reported
    // again; texts A, B, A give three reports.
    entry->second = storedText;
    return true;
}

}  // namespace

StoredRecord::StoredRecord(std::string key) : key_(std::move(key)) {}

std::string StoredRecord::SideKey(std::string_view key) {
    return std::string(key) + ".unreadable";
}

std::optional<nlohmann::json> StoredRecord::Load() {
    damagedText_.reset();
    std::optional<std::string> stored = PlayerPrefsHelper::Store().Get(key_);
    if (!stored) return std::nullopt;
    std::optional<std::string> plain = Crypto::TryDecrypt(*stored);
    if (!plain) {
        damagedText_ = *stored;
        MarkDamaged("it does not decipher");
        return std::nullopt;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json document = nlohmann::json::parse(*plain, nullptr, false);
    if (document.is_discarded()) {
        // Kept as stored, not as deciphered, because Save writes the side copy with a plain Set.
        damagedText_ = *stored;
        MarkDamaged("it is not JSON");
        return std::nullopt;
    }
    return document;
}

void StoredRecord::MarkDamaged(std::string_view what) {
    if (!damagedText_) {
        // Load succeeded but the owner found a bad value, so the text is fetched again. This has
        // to happen before Save replaces it.
        std::optional<std::string> stored = PlayerPrefsHelper::Store().Get(key_);
        if (!stored) return;
        damagedText_ = std::move(*stored);
    }
    if (FirstReport(key_, *damagedText_))
        engine::Log::Warning("stored record '" + key_ + "' is damaged (" + std::string(what) +
                             "); what cannot be read is left out, and its text is copied to '" +
                             SideKey(key_) + "' before the record is written again");
}

void StoredRecord::Save(std::string_view text) {
    if (damagedText_) {
        PlayerPrefsHelper::Store().Set(SideKey(key_), *damagedText_);
        // Clearing it keeps a second Save from copying the same text again.
        damagedText_.reset();
    }
    PlayerPrefsHelper::SetString(key_, text);
}

std::optional<int> StoredRecord::AsInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            // Compared as 64-bit before the cast: 2147483648 gives none here, where a cast to int
            // would change its value.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

bool StoredRecord::ReadInt(const nlohmann::json& object, const char* field, int& out) {
    auto found = object.find(field);
    if (found == object.end()) return true;
    std::optional<int> value = AsInt(*found);
    if (!value) return false;
    out = *value;
    return true;
}

bool StoredRecord::ReadBool(const nlohmann::json& object, const char* field, bool& out) {
    auto found = object.find(field);
    if (found == object.end()) return true;
    if (!found->is_boolean()) return false;
    out = found->get<bool>();
    return true;
}

}  // namespace game
