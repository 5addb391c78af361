#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/SharedEnums.h"

namespace game {

bool ParseAchievementType(std::string_view name, AchievementType& out);
const char* AchievementTypeName(AchievementType type);
// Every AchievementType, in value order.
const std::vector<AchievementType>& AllAchievementTypes();

// A kind of mission: the deed it counts and its description, where "{0}" stands for the target.
struct AchievementItem {
    int id = 0;
    AchievementType type = AchievementType::ThreeStar;
    std::string des;
};

// The kinds of mission, a settings record.
struct AchievementSetting {
    std::vector<AchievementItem> listItems;

    // The first kind counting `type`, or null.
    const AchievementItem* FindByType(AchievementType type) const;
    const AchievementItem* FindById(int id) const;

    // The text-line form, one kind per line, "id,type,des". A line whose id or kind does not read is
    // refused and named in `errors`.
    static AchievementSetting FromLines(std::string_view text, std::vector<std::string>* errors = nullptr);
};

// `des` with every "{0}" replaced by the target.
std::string FormatAchievementText(std::string_view des, int target);

}  // namespace game
