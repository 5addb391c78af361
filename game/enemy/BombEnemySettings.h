#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

class SettingsFile;

// The bomb's tuning: enemySetting.bomb of the game settings.
struct BombEnemySettings {
    // Horizontal force each physics step; the body's drag sets its top speed.
    float moveSpeed = 10;
    int reward = 3;
    float distanceAwake = 10;
    int dame = 1;
    // The ball this close lights the fuse.
    float distanceAwakeExplosive = 2.5f;
    float timeExplosive = 1.3f;
    // Blast radius per unit of the bomb's vertical scale.
    float radiusExplosive = 2.2f;
    int dameExplosive = 3;
    // Kept for the settings file; no behaviour reads it.
    int ballLayer = 512;

    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     BombEnemySettings& out);
};

}  // namespace game
