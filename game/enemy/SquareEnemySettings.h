#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

class SettingsFile;

// The rolling square's tuning: enemySetting.square of the game settings.
struct SquareEnemySettings {
    // Degrees per second the square turns while it rolls; a unit square rolls about 1.7 units/s.
    float moveRotate = 190;
    int reward = 1;
    float distanceAwake = 11;
    int dame = 1;

    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     SquareEnemySettings& out);
};

}  // namespace game
