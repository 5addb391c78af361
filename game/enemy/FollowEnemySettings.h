#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Math.h"

namespace game {

class SettingsFile;

// The follower's tuning: enemySetting.follow of the game settings.
struct FollowEnemySettings {
    // Horizontal force added each physics step while slower than moveMaxSpeed.
    float moveSpeed = 12;
    float moveMaxSpeed = 3.5f;
    // Its y, doubled, is the force of one hop.
    engine::Vector2 jumpSpeed{0, 190};
    int reward = 2;
    float distanceAwake = 11;
    int dame = 1;
    // Kept for the settings file; no behaviour reads them.
    int maxRaycatHit = 4;
    int testLayer = 0;

    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     FollowEnemySettings& out);
};

}  // namespace game
