#pragma once

#include <string>

#include "game/ball/BallMovement.h"
#include "game/camera/EffectPool.h"
#include "game/economy/RewardedVideo.h"

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;
class LevelConfig;
struct BombEnemySettings;
struct FollowEnemySettings;
struct SquareEnemySettings;
struct ProfileSetting;
struct SoundSetting;
struct SkinSetting;
struct AchievementSetting;
struct AchievementBallData;
struct CurrencySetting;
struct LevelBonusSetting;

// Settings installers: each reads its JSON file under assets/settings/ and publishes the
// records as instances. A missing or mistyped field is logged as an error naming the file and field
// and the record keeps its defaults; the game checks both files before it starts (CheckSettingsFiles,
// and LoadProfileSetting for the profile setting) and does not start on an unusable one.
struct SystemSettingInstaller {
    static constexpr const char* FILE = "SystemSettingInstaller";
    // Binds LevelConfig and SoundSetting, the catalogues, the economy records, and ProfileSetting
    // (putting it in force) when it is usable; false on any error.
    static bool InstallBindings(engine::DiContainer& container);
    // The reading alone, for tests.
    static void Read(SettingsFile& file, ProfileSetting& profile, LevelConfig& levels, SoundSetting& sound);
    // profileSetting: each field present overrides the built-in default of ProfileSetting. A field
    // that is mistyped, unknown or fails ProfileSetting::Validate is an error and leaves `profile`
    // untouched; false then.
    static bool ReadProfile(SettingsFile& file, ProfileSetting& profile);
    // The profile setting the game is to run with, read before anything touches the player's data.
    // False, with one line naming the file and field in `error`, when the file cannot be read or the
    // profile setting in it is unusable: the game must not start, or it would write the player's data
    // under a key the settings did not ask for.
    static bool LoadProfileSetting(ProfileSetting& out, std::string& error);
    // Reads the file as InstallBindings does, binding nothing; false, with every problem (one a line)
    // in `error`, when the file cannot be read or any record in it is unusable.
    static bool Check(std::string& error);
    // The skin catalogue, the mission kinds and the missions, checked against each other.
    static void ReadCatalogues(SettingsFile& file, SkinSetting& skins, AchievementSetting& kinds,
                               AchievementBallData& missions);
    // The start balances, the level bonuses and the rewarded-video amounts.
    static void ReadEconomy(SettingsFile& file, CurrencySetting& currency, LevelBonusSetting& bonus,
                            RewardedVideo::Setting& video);
};

// Groups ballSetting, enemySetting, bossSettings, elementSetting, poolSetting and cameraSetting with
// their records (ElementSetting's 27 in field order). The record classes arrive with their subsystems, which
// bind them here; until then the installer checks that every group and record is in the file.
struct GameSettingInstaller {
    static constexpr const char* FILE = "GameSettingInstaller";
    static bool InstallBindings(engine::DiContainer& container);
    // As SystemSettingInstaller::Check.
    static bool Check(std::string& error);
    static void Read(SettingsFile& file);
    // ballSetting.movementSetting, the ball's movement record.
    static void ReadBall(SettingsFile& file, BallMovement::Settings& out);
    // poolSetting.ball, the effect templates.
    static void ReadEffects(SettingsFile& file, EffectPool::Settings& out);
    // enemySetting.square, .follow and .bomb, the enemy kinds' records.
    static void ReadEnemies(SettingsFile& file, SquareEnemySettings& square, FollowEnemySettings& follow,
                            BombEnemySettings& bomb);
};

// Both settings files read the way their installers read them, before the game starts. False, with
// every problem (one a line, naming the file and field) in `error`, when either cannot be read or has
// a missing, mistyped or unusable record: the game must not start on them, since the installers
// would leave those records at defaults under which levels cannot be won (no level catalogue, a ball
// without speed).
bool CheckSettingsFiles(std::string& error);

}  // namespace game
