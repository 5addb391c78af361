#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StoredRecord;
struct AchievementSetting;

// One mission: its kind (an AchievementItem id), its target and the player's progress.
struct AchievementBallItem {
    int id = 0;
    int type = 0;
    int value = 0;
    int progress = 0;
    bool isComplete = false;
};

// The configured missions (a settings record), and the shape of the player's stored progress.
struct AchievementBallData {
    std::vector<AchievementBallItem> ballAchieves;

    const AchievementBallItem* Find(int id) const;

    // The stored form, {"ballAchieves":[{"id":..,"type":..,"value":..,"progress":..,"isComplete":..}]}.
    std::string ToJson() const;
    // Fills from a stored document. An entry without a readable id is left out; other unreadable
    // fields take the configured mission's values (`configured`, by id) or 0 and false. Damage is
    // reported to `record`.
    static AchievementBallData FromJson(const nlohmann::json& document, const AchievementBallData& configured,
                                        StoredRecord& record);

    // The text-line form, "id,type,value" (progress 0, not complete). A line whose fields do not read
    // is refused and named in `errors`.
    static AchievementBallData FromLines(std::string_view text, std::vector<std::string>* errors = nullptr);

    // Problems of a catalogue: ids that are not positive or repeat, targets below 1, kinds that
    // `kinds` does not configure.
    std::vector<std::string> Check(const AchievementSetting& kinds) const;
};

}  // namespace game
