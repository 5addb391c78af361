/*
 * Converts a list of missions between configuration text, stored JSON and memory, and checks a
 * configured list for mistakes. FromLines builds missions with no progress; ToJson writes a list
 * out and FromJson reads it back, using a second, configured list to fill gaps through Find.
 * Neither reader stops at a bad entry: it is reported and skipped or patched, and the rest still
 * loads. Repeated ids pass through both readers, and Check is what reports them.
 */
#include "game/live/AchievementBallData.h"

#include <set>
#include <utility>

#include "game/core/StoredRecord.h"
#include "game/core/TextLines.h"
#include "game/live/AchievementSetting.h"

namespace game {

const AchievementBallItem* AchievementBallData::Find(int id) const {
    // With repeated ids the first entry wins. The result points into the vector, so adding or
    // removing missions can invalidate it.
    for (const AchievementBallItem& item : ballAchieves)
        if (item.id == id) return &item;
    return nullptr;
}

std::string AchievementBallData::ToJson() const {
    // The ordered JSON type keeps keys in insertion order, where the plain one would sort them by
    // name.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const AchievementBallItem& item : ballAchieves) {
        nlohmann::ordered_json entry;
        entry["id"] = item.id;
        entry["type"] = item.type;
        entry["value"] = item.value;
        entry["progress"] = item.progress;
        entry["isComplete"] = item.isComplete;
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json document;
    document["ballAchieves"] = std::move(items);
    return document.dump();
}

AchievementBallData AchievementBallData::FromJson(const nlohmann::json& document,
                                                  const AchievementBallData& configured,
                                                  StoredRecord& record) {
    AchievementBallData data;
    if (!document.is_object()) {
        record.MarkDamaged("not an object");
        return data;
    }
    auto items = document.find("ballAchieves");
    // A document without the list yields no missions and is not marked as damaged, unlike a list
    // of the wrong type.
    if (items == document.end()) return data;
    if (!items->is_array()) {
        record.MarkDamaged("'ballAchieves' is not an array");
        return data;
    }
    for (const nlohmann::json& entry : *items) {
        // The key is checked first because indexing a const JSON object with an absent key is
        // undefined behaviour.
        std::optional<int> id =
            entry.is_object() && entry.contains("id") ? StoredRecord::AsInt(entry["id"]) : std::nullopt;
        if (!id) {
            record.MarkDamaged("a mission without a readable id");
            continue;
        }
        AchievementBallItem item;
        // Type and target start from the configured mission, but progress and completion are reset
        // so that they come from the stored entry alone.
        if (const AchievementBallItem* known = configured.Find(*id)) item = *known;
        item.id = *id;
        item.progress = 0;
        item.isComplete = false;
        bool readable = StoredRecord::ReadInt(entry, "type", item.type);
        // The read stands before "&& readable" so that it still runs after an earlier field has
        // failed.
        readable = StoredRecord::ReadInt(entry, "value", item.value) && readable;
        readable = StoredRecord::ReadInt(entry, "progress", item.progress) && readable;
        readable = StoredRecord::ReadBool(entry, "isComplete", item.isComplete) && readable;
        if (!readable) record.MarkDamaged("mission " + std::to_string(*id) + " has an unreadable value");
        data.ballAchieves.push_back(item);
    }
    return data;
}

AchievementBallData AchievementBallData::FromLines(std::string_view text, std::vector<std::string>* errors) {
    AchievementBallData data;
    TextLines::ForEach(text, [&](std::string_view line, int number) {
        std::vector<std::string_view> fields = TextLines::Split(line);
        // Pads short lines so that the three indexes below exist; "4,2" gets an empty third field.
        // Extra fields are ignored, so "4,2,10,7" gives id 4, type 2, value 10.
        fields.resize(std::max<std::size_t>(fields.size(), 3));
        std::optional<int> id = TextLines::ParseInt(fields[0]);
        std::optional<int> type = TextLines::ParseInt(fields[1]);
        std::optional<int> value = TextLines::ParseInt(fields[2]);
        if (!id || !type || !value) {
            if (errors)
                errors->push_back("line " + std::to_string(number) + ": '" + std::string(line) +
                                  "' is not id,type,value");
            // Leaves only the callback for this line.
            return;
        }
        data.ballAchieves.push_back({*id, *type, *value, 0, false});
    });
    return data;
}

std::vector<std::string> AchievementBallData::Check(const AchievementSetting& kinds) const {
    std::vector<std::string> problems;
    std::set<int> ids;
    for (const AchievementBallItem& item : ballAchieves) {
        const std::string name = "mission " + std::to_string(item.id);
        if (item.id <= 0) problems.push_back(name + ": the id must be above 0");
        // An id used three times is reported twice, once for each repeat.
        if (!ids.insert(item.id).second) problems.push_back(name + ": the id is used twice");
        if (item.value < 1) problems.push_back(name + ": the target must be at least 1");
        if (!kinds.FindById(item.type))
            problems.push_back(name + ": its kind " + std::to_string(item.type) + " is not configured");
    }
    return problems;
}

}  // namespace game
