/*
 * Fills the bomb's tuning from a JSON object, one reader call per field, with keys equal to the
 * field names. Speed, distances and radius go through Positive; reward, damage and fuse time go
 * through NotNegative, which leaves room for zero.
 */
#include "game/enemy/BombEnemySettings.h"

#include "game/enemy/EnemySettingsReader.h"

namespace game {

void BombEnemySettings::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                             BombEnemySettings& out) {
    EnemySettingsReader read{file, object, path};
    read.Positive("moveSpeed", out.moveSpeed);
    read.NotNegative("reward", out.reward);
    read.Positive("distanceAwake", out.distanceAwake);
    read.NotNegative("dame", out.dame);
    read.Positive("distanceAwakeExplosive", out.distanceAwakeExplosive);
    read.NotNegative("timeExplosive", out.timeExplosive);
    read.Positive("radiusExplosive", out.radiusExplosive);
    read.NotNegative("dameExplosive", out.dameExplosive);
    read.Any("ballLayer", out.ballLayer);
}

}  // namespace game
