/*
 * Fills the cycle's config and its days from one JSON section, leaving both untouched when
 * file.Object returns null.
 */
#include "game/daily/DailySettingsReader.h"

#include <string>

#include "game/core/SettingsFile.h"

namespace game {

void DailySettingsReader::Read(SettingsFile& file, const nlohmann::json& root,
                               DailyRewardController::Config& config, DailyRewardSetting& days) {
    const nlohmann::json* object = file.Object(root, "", SECTION);
    if (object == nullptr) return;
    file.Read(*object, SECTION, "numberDayInReward", config.numberDayInReward);
    file.Read(*object, SECTION, "isInARow", config.isInARow);
    DailyRewardSetting::Read(file, *object, SECTION, days);
    // Runs last because it compares the days with numberDayInReward, read above; problems are
    // reported and the days stay as read.
    for (const std::string& problem : days.Check(config.numberDayInReward))
        file.AddError(std::string(SECTION) + ".dataRewards", problem);
}

}  // namespace game
