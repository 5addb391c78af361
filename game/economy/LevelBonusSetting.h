#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

class SettingsFile;

// What every level start grants, a settings record.
struct LevelBonusSetting {
    // Bonus hearts: a level starts with at least 1 + this many hearts.
    int numberHeartAdd = 2;
    // Base coin bonus in percent, on top of the multipliers won at the daily reward and the wheel.
    int percentCoinAdd = 0;

    // Reads {"numberHeartAdd": 2, "percentCoinAdd": 0} found at `path`; values below 0 are errors of
    // the file and keep the defaults.
    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     LevelBonusSetting& out);
};

}  // namespace game
