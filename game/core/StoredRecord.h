#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A JSON record kept under one profile key and rewritten whole (level records, owned skins, missions).
// A record that does not decipher or parse reads as empty; a value inside it that cannot be read is
// skipped or read as its default by the owner. Either way the damage is logged once, start-up goes on,
// and before the first rewrite the stored text is copied, as it was, under SideKey(key), so one bad
// value never silently loses the rest of the player's record.
class StoredRecord {
  public:
    explicit StoredRecord(std::string key);

    static std::string SideKey(std::string_view key);

    const std::string& key() const { return key_; }
    // The parsed record; none when the key is absent or the record is unreadable (then damaged()).
    std::optional<nlohmann::json> Load();
    // The owner found a value it could not read; `what` says which, for the log.
    void MarkDamaged(std::string_view what);
    bool damaged() const { return damagedText_.has_value(); }
    // Writes `text` enciphered under the key, after copying a damaged record's text aside.
    void Save(std::string_view text);

    // An int field of a record object: false when present but not an integer that fits an int (the
    // caller decides what that costs); `out` is untouched when the field is missing or unreadable.
    static bool ReadInt(const nlohmann::json& object, const char* field, int& out);
    static bool ReadBool(const nlohmann::json& object, const char* field, bool& out);
    // Whether a JSON value is an integer that fits an int, and that int.
    static std::optional<int> AsInt(const nlohmann::json& value);

  private:
    std::string key_;
    // The stored text of a damaged record, until it has been copied aside.
    std::optional<std::string> damagedText_;
};

}  // namespace game
