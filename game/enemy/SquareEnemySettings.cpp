/*
 * Fills the square's settings from one JSON record: turning speed and wake distance must be above
 * zero, reward and damage not negative.
 */
#include "game/enemy/SquareEnemySettings.h"

#include "game/enemy/EnemySettingsReader.h"

namespace game {

void SquareEnemySettings::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                               SquareEnemySettings& out) {
    EnemySettingsReader read{file, object, path};
    read.Positive("moveRotate", out.moveRotate);
    read.NotNegative("reward", out.reward);
    read.Positive("distanceAwake", out.distanceAwake);
    read.NotNegative("dame", out.dame);
}

}  // namespace game
