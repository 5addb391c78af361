#pragma once

#include <string>

#include "game/camera/EffectPool.h"
#include "game/ball/BallMovement.h"

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;
class LevelConfig;
struct ProfileSetting;
struct SoundSetting;
struct SkinSetting;
struct AchievementSetting;
struct AchievementBallData;

// Settings installers: each reads its JSON file under assets/settings/ and publishes the
// records as instances. A missing or mistyped field is logged as an error naming the file and field
// and the record keeps its defaults, so the game still starts.
struct SystemSettingInstaller {
    static constexpr const char* FILE = "SystemSettingInstaller";
    // Binds ProfileSetting (and puts it in force), LevelConfig and SoundSetting; false on any error.
    static bool InstallBindings(engine::DiContainer& container);
    // The reading alone, for tests.
    static void Read(SettingsFile& file, ProfileSetting& profile, LevelConfig& levels, SoundSetting& sound);
    // The skin catalogue, the mission kinds and the missions, checked against each other.
    static void ReadCatalogues(SettingsFile& file, SkinSetting& skins, AchievementSetting& kinds,
                               AchievementBallData& missions);
};

// Groups ballSetting, enemySetting, bossSettings, elementSetting, poolSetting and cameraSetting with
// their records (ElementSetting's 27 in field order). The record classes arrive with their subsystems, which
// bind them here; until then the installer checks that every group and record is in the file.
struct GameSettingInstaller {
    static constexpr const char* FILE = "GameSettingInstaller";
    static bool InstallBindings(engine::DiContainer& container);
    static void Read(SettingsFile& file);
    // ballSetting.movementSetting, the ball's movement record.
    static void ReadBall(SettingsFile& file, BallMovement::Settings& out);
    // poolSetting.ball, the effect templates.
    static void ReadEffects(SettingsFile& file, EffectPool::Settings& out);
};

}  // namespace game
