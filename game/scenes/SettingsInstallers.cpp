/*
 * Reads the system and the gameplay settings files into records and binds those records in the DI
 * container. Each file takes the same path: a SettingsFile loads it, a chain of readers fills a
 * bundle of records that start at their defaults, and the caller either binds the bundle or throws
 * it away after a check. The readers share the SettingsFile and add their errors to it instead of
 * stopping at the first, so one run reports faults from many groups. Within the catalogues the
 * order counts, because later lists are checked against earlier ones.
 */
#include "game/scenes/SettingsInstallers.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "game/boss/BossSettings.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/EffectPool.h"
#include "game/ball/BallMovement.h"
#include "game/progression/LevelConfig.h"
#include "game/core/ProfileSetting.h"
#include "game/core/SettingsFile.h"
#include "game/enemy/BombEnemySettings.h"
#include "game/enemy/FollowEnemySettings.h"
#include "game/enemy/SquareEnemySettings.h"
#include "game/mechanisms/MechanismSettings.h"
#include "game/scenes/GameComponents.h"
#include "game/economy/CurrencySetting.h"
#include "game/services/AnalyticFile.h"
#include "game/economy/LevelBonusSetting.h"
#include "game/sound/SoundManager.h"
#include "game/live/AchievementBallData.h"
#include "game/live/AchievementSetting.h"
#include "game/skin/SkinSetting.h"
#include "game/daily/DailySettingsReader.h"
#include "game/wheel/WheelSettingsReader.h"

namespace game {

namespace {

// Logs all the collected errors as one text and passes the verdict on. The installers call it
// last, so by then the records are bound whether or not the file was good.
bool Finish(const SettingsFile& file) {
    if (!file.ok()) engine::Log::Error(file.ErrorText());
    return file.ok();
}

// Builds the list aside and stores it once the whole array is walked. When "levels" is missing or
// is no array, config keeps the levels it came with and Check is not run.
void ReadLevels(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                LevelConfig& config) {
    auto found = object.find("levels");
    if (found == object.end()) {
        file.AddError(path + ".levels", "is missing");
        return;
    }
    if (!found->is_array()) {
        file.AddError(path + ".levels", "expected an array, got " + engine::DescribeJson(*found));
        return;
    }
    std::vector<LevelConfigItem> levels;
    for (std::size_t i = 0; i < found->size(); ++i) {
        // The index counts from 0, so the third entry of levelConfig is reported as
        // "levelConfig.levels[2]".
        const std::string itemPath = path + ".levels[" + std::to_string(i) + "]";
        const nlohmann::json& entry = (*found)[i];
        if (!entry.is_object()) {
            file.AddError(itemPath, "expected an object, got " + engine::DescribeJson(entry));
            // Only an entry that is no object is left out. One with a faulty field is still added
            // below, next to the error that makes the file fail.
            continue;
        }
        LevelConfigItem item;
        std::string type;
        file.Read(entry, itemPath, "id", item.id);
        file.Read(entry, itemPath, "type", type);
        file.Read(entry, itemPath, "icon", item.icon);
        file.Read(entry, itemPath, "prefabName", item.prefabName);
        // Judges only a type that is there and is a string. Any other case is left to the Read of
        // "type" above, so an empty name is not reported as an unknown LevelType.
        if (entry.contains("type") && entry["type"].is_string() && !ParseLevelType(type, item.type))
            file.AddError(itemPath + ".type", "'" + type + "' is not a LevelType");
        levels.push_back(std::move(item));
    }
    // Stored before the check, because Check looks at the list inside config.
    config.levels = std::move(levels);
    for (const std::string& problem : config.Check()) file.AddError(path + ".levels", problem);
}

// Reads an enum written as a name: the string under "type" goes through `parse`, which fills
// `out`. `typeName` serves only the message, so an unknown name "x" for a skin gives "'x' is not a
// SkinType" at the path of the entry plus ".type".
template <class E>
void ReadKind(SettingsFile& file, const nlohmann::json& entry, const std::string& path, const char* typeName,
              bool (*parse)(std::string_view, E&), E& out) {
    std::string name;
    file.Read(entry, path, "type", name);
    if (entry.contains("type") && entry["type"].is_string() && !parse(name, out))
        file.AddError(path + ".type", "'" + name + "' is not a " + typeName);
}

// Shared by the public Read and by ReadSystem, so both treat these groups alike. The groups don't
// depend on each other: without levelConfig the sound is still read.
void ReadLevelsAndSound(SettingsFile& file, LevelConfig& levels, SoundSetting& sound) {
    if (const nlohmann::json* object = file.Object(file.root(), "", "levelConfig"))
        ReadLevels(file, *object, "levelConfig", levels);
    if (const nlohmann::json* object = file.Object(file.root(), "", "soundSetting"))
        SoundSetting::Read(file, *object, "soundSetting", sound);
}

}  // namespace

// Fills the three lists in the order of their dependence: the achievement kinds first, then the
// ball missions, which are checked against the kinds, then the skins, which are checked against
// the mission ids. Changing the order would check a list against records that are not read yet.
void SystemSettingInstaller::ReadCatalogues(SettingsFile& file, SkinSetting& skins, AchievementSetting& kinds,
                                            AchievementBallData& missions) {
    const nlohmann::json& root = file.root();
    if (const nlohmann::json* object = file.Object(root, "", "achievementSetting")) {
        // Emptied only once the group is found, so the file replaces the list instead of adding to
        // it, and a missing group leaves the old list alone.
        kinds.listItems.clear();
        file.ReadObjects(*object, "achievementSetting", "listItems",
                 [&](const nlohmann::json& entry, const std::string& path) {
                     AchievementItem item;
                     file.Read(entry, path, "id", item.id);
                     ReadKind(file, entry, path, "AchievementType", &ParseAchievementType, item.type);
                     file.Read(entry, path, "des", item.des);
                     kinds.listItems.push_back(std::move(item));
                 });
        // The list has to cover the whole enum: a type without a kind is an error even when the
        // entries that are there are all good.
        for (AchievementType type : AllAchievementTypes())
            if (!kinds.FindByType(type))
                file.AddError("achievementSetting.listItems",
                              std::string("no kind counts ") + AchievementTypeName(type));
    }
    if (const nlohmann::json* object = file.Object(root, "", "achievementBallData")) {
        missions.ballAchieves.clear();
        file.ReadObjects(*object, "achievementBallData", "ballAchieves",
                 [&](const nlohmann::json& entry, const std::string& path) {
                     AchievementBallItem item;
                     file.Read(entry, path, "id", item.id);
                     file.Read(entry, path, "type", item.type);
                     file.Read(entry, path, "value", item.value);
                     missions.ballAchieves.push_back(item);
                 });
        // Needs the kinds read above. If their group was missing, the missions are checked against
        // whatever `kinds` held on entry.
        for (const std::string& problem : missions.Check(kinds))
            file.AddError("achievementBallData.ballAchieves", problem);
    }
    if (const nlohmann::json* object = file.Object(root, "", "skinSetting")) {
        skins.listSkins.clear();
        file.ReadObjects(*object, "skinSetting", "listSkins",
                 [&](const nlohmann::json& entry, const std::string& path) {
                     SkinItem item;
                     file.Read(entry, path, "id", item.id);
                     ReadKind(file, entry, path, "SkinType", &ParseSkinType, item.type);
                     file.Read(entry, path, "price", item.price);
                     file.Read(entry, path, "nameShow", item.nameShow);
                     file.Read(entry, path, "nameSkinSpine", item.nameSkinSpine);
                     skins.listSkins.push_back(std::move(item));
                 });
        // Skins are checked against the ids alone, so they are gathered in a set first. Duplicate
        // mission ids fold into one here.
        std::set<int> missionIds;
        for (const AchievementBallItem& mission : missions.ballAchieves) missionIds.insert(mission.id);
        for (const std::string& problem : skins.Check(missionIds))
            file.AddError("skinSetting.listSkins", problem);
        // Comes after Check, which therefore sees the list as the file gave it, and its errors are
        // already noted when entries are dropped.
        skins.DropUnusable();
    }
}

// Hands each group to the class that owns its record. A group that is not found is passed over
// with its record unchanged, and the next one is still read.
void SystemSettingInstaller::ReadEconomy(SettingsFile& file, CurrencySetting& currency,
                                         LevelBonusSetting& bonus, RewardedVideo::Setting& video) {
    const nlohmann::json& root = file.root();
    if (const nlohmann::json* object = file.Object(root, "", "currencySetting"))
        CurrencySetting::Read(file, *object, "currencySetting", currency);
    if (const nlohmann::json* object = file.Object(root, "", "levelBonusSetting"))
        LevelBonusSetting::Read(file, *object, "levelBonusSetting", bonus);
    if (const nlohmann::json* object = file.Object(root, "", "rewardedVideoSetting"))
        RewardedVideo::Setting::Read(file, *object, "rewardedVideoSetting", video);
}

// Changes `profile` only on full success: the fields go into a copy, which is validated and then
// assigned. It returns false if the group is not found, a field is wrong or unknown, or validation
// fails. Both fields may be left out, since only the keys present are read.
bool SystemSettingInstaller::ReadProfile(SettingsFile& file, ProfileSetting& profile) {
    // The file may already hold errors from other groups, so this one is judged by growth: 2
    // errors before and 2 after is a success, 3 after is a failure.
    const std::size_t errorsBefore = file.Errors().size();
    const nlohmann::json* object = file.Object(file.root(), "", "profileSetting");
    if (!object) return false;
    // Starts from the caller's values, so a field the file doesn't name keeps the value it had.
    ProfileSetting read = profile;
    for (const auto& item : object->items()) {
        const std::string& field = item.key();
        if (field == "passPhrase") {
            file.Read(*object, "profileSetting", "passPhrase", read.passPhrase);
        } else if (field == "testModeCode") {
            file.Read(*object, "profileSetting", "testModeCode", read.testModeCode);
        } else {
            // A misspelt override would otherwise leave the default in force unnoticed.
            file.AddError("profileSetting." + field, "is not a field of profileSetting");
        }
    }
    // Leaves before validating, so a half-read record does not add a second error on top of the
    // first.
    if (file.Errors().size() != errorsBefore) return false;
    std::string error;
    if (!ProfileSetting::Validate(read, error)) {
        // Validate has to word its error as "field: reason". The part before the first colon
        // becomes the path, and the reason starts two characters after it, past the space. For
        // "testModeCode: too short" the colon is at 12, so the path is
        // "profileSetting.testModeCode" and the text from 14 on is "too short".
        file.AddError("profileSetting." + error.substr(0, error.find(':')),
                      error.substr(error.find(':') + 2));
        return false;
    }
    profile = read;
    return true;
}

// Loads the whole system file but reads only the profile from it, so faults in other groups don't
// matter here. The reading starts from a default ProfileSetting, not from `out`, which stays
// untouched on failure.
bool SystemSettingInstaller::LoadProfileSetting(ProfileSetting& out, std::string& error) {
    SettingsFile file;
    ProfileSetting read;
    if (!file.Load(FILE) || !ReadProfile(file, read)) {
        // Only the first error is handed on. front() needs one to be there, so any new way for
        // ReadProfile to fail must add an error before it returns false.
        error = file.Errors().front();
        return false;
    }
    out = read;
    return true;
}

// Works on a file the caller has already loaded. The result of ReadProfile is dropped, so a caller
// learns of a bad profile from the errors in `file`.
void SystemSettingInstaller::Read(SettingsFile& file, ProfileSetting& profile, LevelConfig& levels,
                                  SoundSetting& sound) {
    ReadProfile(file, profile);
    ReadLevelsAndSound(file, levels, sound);
}

namespace {

// Everything read from the system file, kept together so that installing and checking share one
// reading. The pointers are made along with the struct and start at default values, so they can be
// dereferenced and bound even when the file didn't load.
struct SystemRecords {
    ProfileSetting profile;
    // False until ReadProfile succeeds, so a file that fails to load also counts as having no
    // usable profile.
    bool profileUsable = false;
    std::shared_ptr<LevelConfig> levels = std::make_shared<LevelConfig>();
    std::shared_ptr<SoundSetting> sound = std::make_shared<SoundSetting>();
    std::shared_ptr<SkinSetting> skins = std::make_shared<SkinSetting>();
    std::shared_ptr<AchievementSetting> kinds = std::make_shared<AchievementSetting>();
    std::shared_ptr<AchievementBallData> missions = std::make_shared<AchievementBallData>();
    std::shared_ptr<CurrencySetting> currency = std::make_shared<CurrencySetting>();
    std::shared_ptr<LevelBonusSetting> bonus = std::make_shared<LevelBonusSetting>();
    std::shared_ptr<RewardedVideo::Setting> video = std::make_shared<RewardedVideo::Setting>();
    std::shared_ptr<AnalyticFile::Setting> analytics = std::make_shared<AnalyticFile::Setting>();
    // The daily reward cycle.
    std::shared_ptr<DailyRewardController::Config> dailyConfig = std::make_shared<DailyRewardController::Config>();
    std::shared_ptr<DailyRewardSetting> dailyDays = std::make_shared<DailyRewardSetting>();
    // The lucky wheel.
    std::shared_ptr<LuckySpinSetting> wheel = std::make_shared<LuckySpinSetting>();
    std::shared_ptr<LuckySpinUIController::LuckySpinUISetting> wheelUi =
        std::make_shared<LuckySpinUIController::LuckySpinUISetting>();
};

// The one group here that may be absent: the key is tested before Object is asked for it, and
// without it the defaults stand. The limits are tested after the reading, so they apply to the
// values in force, whether from the file or from the defaults.
void ReadAnalytics(SettingsFile& file, AnalyticFile::Setting& out) {
    if (!file.root().contains("analyticsSetting")) return;
    const nlohmann::json* object = file.Object(file.root(), "", "analyticsSetting");
    if (!object) return;
    file.Read(*object, "analyticsSetting", "enabled", out.enabled);
    file.Read(*object, "analyticsSetting", "queueLimit", out.queueLimit);
    file.Read(*object, "analyticsSetting", "flushSeconds", out.flushSeconds);
    file.Read(*object, "analyticsSetting", "rotateBytes", out.rotateBytes);
    if (out.queueLimit < 1) file.AddError("analyticsSetting.queueLimit", "must be at least 1");
    // The negated form would refuse a NaN as well, which a plain "<= 0" would let through.
    if (!(out.flushSeconds > 0)) file.AddError("analyticsSetting.flushSeconds", "must be above 0");
    if (out.rotateBytes < 1024) file.AddError("analyticsSetting.rotateBytes", "must be at least 1024");
}

// Stops only if the file can't be loaded. After that the readers run one after another whatever
// the earlier ones reported, so the errors of several groups come out together. A new system group
// needs its record in SystemRecords, its reader here and its binding in InstallBindings.
void ReadSystem(SettingsFile& file, SystemRecords& out) {
    if (!file.Load(SystemSettingInstaller::FILE)) return;
    out.profileUsable = SystemSettingInstaller::ReadProfile(file, out.profile);
    ReadLevelsAndSound(file, *out.levels, *out.sound);
    SystemSettingInstaller::ReadCatalogues(file, *out.skins, *out.kinds, *out.missions);
    SystemSettingInstaller::ReadEconomy(file, *out.currency, *out.bonus, *out.video);
    ReadAnalytics(file, *out.analytics);
    DailySettingsReader::Read(file, file.root(), *out.dailyConfig, *out.dailyDays);
    WheelSettingsReader::Read(file, file.root(), *out.wheel, *out.wheelUi);
}

// The gameplay file's counterpart of SystemRecords. The camera setting is held and bound by value,
// while the mechanisms and bosses are plain members because they do their own binding.
struct GameRecords {
    std::shared_ptr<BallMovement::Settings> movement = std::make_shared<BallMovement::Settings>();
    CMvCamController::Setting camera;
    std::shared_ptr<EffectPool::Settings> effects = std::make_shared<EffectPool::Settings>();
    std::shared_ptr<SquareEnemySettings> square = std::make_shared<SquareEnemySettings>();
    std::shared_ptr<FollowEnemySettings> follow = std::make_shared<FollowEnemySettings>();
    std::shared_ptr<BombEnemySettings> bomb = std::make_shared<BombEnemySettings>();
    MechanismSettings mechanisms;
    BossSettings bosses;
};

// Read goes first and looks up the groups and records by name; the calls after it fill the
// records. If the file doesn't load, `out` keeps its defaults.
void ReadGame(SettingsFile& file, GameRecords& out) {
    if (!file.Load(GameSettingInstaller::FILE)) return;
    GameSettingInstaller::Read(file);
    GameSettingInstaller::ReadBall(file, *out.movement);
    CMvCamController::ReadSetting(file, out.camera);
    GameSettingInstaller::ReadEffects(file, *out.effects);
    GameSettingInstaller::ReadEnemies(file, *out.square, *out.follow, *out.bomb);
    MechanismSettings::Read(file, out.mechanisms);
    BossSettings::Read(file, out.bosses);
}

}  // namespace

// Binds the records even if the reading found errors, so classes that depend on them can still be
// resolved, and reports the failure through the result. The profile is the exception and is bound
// only when usable.
bool SystemSettingInstaller::InstallBindings(engine::DiContainer& container) {
    SettingsFile file;
    SystemRecords records;
    ReadSystem(file, records);
    // An unusable profile setting is never replaced by the default: the game refuses to start on it
    // (LoadProfileSetting) before any installer runs.
    if (records.profileUsable) {
        ProfileSetting::Apply(records.profile);
        container.BindInstance(records.profile);
    }
    container.BindInstance(records.levels);
    container.BindInstance(records.sound);
    // These two parts of the sound setting get bindings of their own, so a class can ask for one
    // without the whole SoundSetting. They have to be taken after ReadSystem has filled the
    // record.
    container.BindInstance(records.sound->soundControllerPrefab);
    container.BindInstance(records.sound->soundClip);
    container.BindInstance(records.skins);
    container.BindInstance(records.kinds);
    container.BindInstance(records.missions);
    container.BindInstance(records.currency);
    container.BindInstance(records.bonus);
    container.BindInstance(records.video);
    container.BindInstance(records.analytics);
    container.BindInstance(records.dailyConfig);
    container.BindInstance(records.dailyDays);
    container.BindInstance(records.wheel);
    container.BindInstance(records.wheelUi);
    return Finish(file);
}

// Reads just as InstallBindings does but applies and binds nothing: the records go away on return
// and only the verdict and the error text are left. `error` is overwritten on success too.
bool SystemSettingInstaller::Check(std::string& error) {
    SettingsFile file;
    SystemRecords records;
    ReadSystem(file, records);
    error = file.ErrorText();
    return file.ok();
}

// The record sits two levels down, under ballSetting and then movementSetting. If either is not
// found, `out` keeps its values, and the full path is passed on so that errors name both levels.
void GameSettingInstaller::ReadBall(SettingsFile& file, BallMovement::Settings& out) {
    const nlohmann::json* group = file.Object(file.root(), "", "ballSetting");
    if (!group) return;
    const nlohmann::json* object = file.Object(*group, "ballSetting", "movementSetting");
    if (!object) return;
    const std::string path = "ballSetting.movementSetting";
    file.Read(*object, path, "moveSpeed", out.moveSpeed);
    file.Read(*object, path, "jumpSpeed", out.jumpSpeed);
    file.Read(*object, path, "jumpKillSpeed", out.jumpKillSpeed);
    file.Read(*object, path, "moveRotate", out.moveRotate);
    file.Read(*object, path, "jumpReserver", out.jumpReserver);
    file.Read(*object, path, "moveReserver", out.moveReserver);
    file.Read(*object, path, "limitMoveSpeed", out.limitMoveSpeed);
    file.Read(*object, path, "limitJumpSpeed", out.limitJumpSpeed);
}

// Takes only "ball" out of poolSetting; the "bullet" record beside it is looked up by Read but not
// stored here.
void GameSettingInstaller::ReadEffects(SettingsFile& file, EffectPool::Settings& out) {
    const nlohmann::json* group = file.Object(file.root(), "", "poolSetting");
    if (!group) return;
    if (const nlohmann::json* object = file.Object(*group, "poolSetting", "ball"))
        EffectPool::Settings::Read(file, *object, "poolSetting.ball", out);
}

// The three enemy records are independent: one that is not found keeps its defaults and the others
// are still read.
void GameSettingInstaller::ReadEnemies(SettingsFile& file, SquareEnemySettings& square, FollowEnemySettings& follow,
                                       BombEnemySettings& bomb) {
    const nlohmann::json* group = file.Object(file.root(), "", "enemySetting");
    if (!group) return;
    if (const nlohmann::json* object = file.Object(*group, "enemySetting", "square"))
        SquareEnemySettings::Read(file, *object, "enemySetting.square", square);
    if (const nlohmann::json* object = file.Object(*group, "enemySetting", "follow"))
        FollowEnemySettings::Read(file, *object, "enemySetting.follow", follow);
    if (const nlohmann::json* object = file.Object(*group, "enemySetting", "bomb"))
        BombEnemySettings::Read(file, *object, "enemySetting.bomb", bomb);
}

// Stores nothing. It walks a table of expected names and asks the file for each, dropping the
// objects it gets, so the calls matter only for what `file` notes about a name it can't supply. A
// record added to the file has to be named in the table to be covered by this walk.
void GameSettingInstaller::Read(SettingsFile& file) {
    // The groups and their records in field order; each record's own fields are read by the class that uses it.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> GROUPS = {
        {"ballSetting", {"movementSetting"}},
        {"enemySetting", {"square", "bomb", "follow"}},
        {"bossSettings", {"boss1", "boss2", "boss3", "boss4", "boss5", "boss6", "boss7", "boss8"}},
        {"elementSetting",
         {"gun",
          "ressort",
          "switchSetting",
          "sawRotate",
          "mushroom",
          "bigWheels",
          "terrainMove",
          "chainTriangle",
          "chainTee",
          "chainSemicircle",
          "treeMove",
          "platform",
          "verticalRotate",
          "autoDoorVertical",
          "spearsDown",
          "pendulum",
          "cutScene",
          "barrowMoveSetting",
          "barIronVerticalSetting",
          "sawIronRotateVerticalSetting",
          "platformSpears",
          "barSawVerticalAuto",
          "squareSpears",
          "spikes",
          "pressMachine",
          "pressSpearMachine",
          "lazer8Tronc"}},
        {"poolSetting", {"bullet", "ball"}},
        {"cameraSetting", {"settingMove"}},
    };
    for (const auto& [group, records] : GROUPS) {
        const nlohmann::json* object = file.Object(file.root(), "", group);
        // Without the group there is nothing to look its records up in, so they are passed over
        // and the walk goes on to the next group.
        if (!object) continue;
        for (const char* record : records) file.Object(*object, group, record);
    }
}

// As with the system file, the records are bound first and the errors reported last, so a faulty
// file still leaves bindings behind, at defaults where nothing was read.
bool GameSettingInstaller::InstallBindings(engine::DiContainer& container) {
    SettingsFile file;
    GameRecords records;
    ReadGame(file, records);
    container.BindInstance(records.movement);
    container.BindInstance(records.camera);
    container.BindInstance(records.effects);
    container.BindInstance(records.square);
    container.BindInstance(records.follow);
    container.BindInstance(records.bomb);
    // The mechanisms and bosses each bundle many records, so they are handed the container and
    // bind their own parts.
    records.mechanisms.Bind(container);
    records.bosses.Bind(container);
    return Finish(file);
}

// The dry run of InstallBindings: the same ReadGame, with the records dropped and no container
// involved.
bool GameSettingInstaller::Check(std::string& error) {
    SettingsFile file;
    GameRecords records;
    ReadGame(file, records);
    error = file.ErrorText();
    return file.ok();
}

// Checks both files without binding anything and returns true only if both are good. `error` gets
// the texts of both, the system file's first.
bool CheckSettingsFiles(std::string& error) {
    // The records name templates (effects, the sound pool) whose components must be known to read them.
    RegisterGameComponents(engine::ComponentRegistry::Default(), engine::Resources::Default());
    std::string system, gameplay;
    const bool systemOk = SystemSettingInstaller::Check(system);
    // The gameplay check stands before systemOk because && stops at the first false. The other way
    // round, a bad system file would hide the errors of the gameplay file.
    const bool ok = GameSettingInstaller::Check(gameplay) && systemOk;
    // The line break goes in only between two texts: "a" and "b" give "a", a break, then "b",
    // while one text alone stays as it is and two empty ones give an empty error.
    error = system + (!system.empty() && !gameplay.empty() ? "\n" : "") + gameplay;
    return ok;
}

}  // namespace game
