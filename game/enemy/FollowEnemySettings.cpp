/*
 * Fills the follower's settings from one JSON record: speeds and the wake distance must be above
 * zero, reward and damage not negative, and a rejected field leaves the value already in out.
 */
#include "game/enemy/FollowEnemySettings.h"

#include "game/enemy/EnemySettingsReader.h"

namespace game {

void FollowEnemySettings::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                               FollowEnemySettings& out) {
    EnemySettingsReader read{file, object, path};
    read.Positive("moveSpeed", out.moveSpeed);
    read.Positive("moveMaxSpeed", out.moveMaxSpeed);
    read.Any("jumpSpeed", out.jumpSpeed);
    read.NotNegative("reward", out.reward);
    read.Positive("distanceAwake", out.distanceAwake);
    read.NotNegative("dame", out.dame);
    read.Any("maxRaycatHit", out.maxRaycatHit);
    read.Any("testLayer", out.testLayer);
}

}  // namespace game
