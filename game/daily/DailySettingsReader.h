#pragma once

#include <nlohmann/json.hpp>

#include "game/daily/DailyRewardController.h"
#include "game/daily/DailyRewardSetting.h"

namespace game {

class SettingsFile;

// Reads "dailyRewardSetting" of the system settings file: the cycle's length, the streak rule and the
// days, checked against each other.
struct DailySettingsReader {
    static constexpr const char* SECTION = "dailyRewardSetting";
    static void Read(SettingsFile& file, const nlohmann::json& root, DailyRewardController::Config& config,
                     DailyRewardSetting& days);
};

}  // namespace game
