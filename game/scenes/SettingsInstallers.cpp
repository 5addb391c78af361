#include "game/scenes/SettingsInstallers.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/EffectPool.h"
#include "game/ball/BallMovement.h"
#include "game/progression/LevelConfig.h"
#include "game/core/ProfileSetting.h"
#include "game/core/SettingsFile.h"
#include "game/enemy/BombEnemySettings.h"
#include "game/enemy/FollowEnemySettings.h"
#include "game/enemy/SquareEnemySettings.h"
#include "game/sound/SoundManager.h"
#include "game/live/AchievementBallData.h"
#include "game/live/AchievementSetting.h"
#include "game/skin/SkinSetting.h"

namespace game {

namespace {

bool Finish(const SettingsFile& file) {
    if (!file.ok()) engine::Log::Error(file.ErrorText());
    return file.ok();
}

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
        const std::string itemPath = path + ".levels[" + std::to_string(i) + "]";
        const nlohmann::json& entry = (*found)[i];
        if (!entry.is_object()) {
            file.AddError(itemPath, "expected an object, got " + engine::DescribeJson(entry));
            continue;
        }
        LevelConfigItem item;
        std::string type;
        file.Read(entry, itemPath, "id", item.id);
        file.Read(entry, itemPath, "type", type);
        file.Read(entry, itemPath, "icon", item.icon);
        file.Read(entry, itemPath, "prefabName", item.prefabName);
        if (entry.contains("type") && entry["type"].is_string() && !ParseLevelType(type, item.type))
            file.AddError(itemPath + ".type", "'" + type + "' is not a LevelType");
        levels.push_back(std::move(item));
    }
    config.levels = std::move(levels);
    for (const std::string& problem : config.Check()) file.AddError(path + ".levels", problem);
}

// Reads an array of objects at `object.field`, handing each with its path to `item`.
void ReadList(SettingsFile& file, const nlohmann::json& object, const std::string& path, const char* field,
              const std::function<void(const nlohmann::json&, const std::string&)>& item) {
    auto found = object.find(field);
    const std::string listPath = path + "." + field;
    if (found == object.end()) {
        file.AddError(listPath, "is missing");
        return;
    }
    if (!found->is_array()) {
        file.AddError(listPath, "expected an array, got " + engine::DescribeJson(*found));
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string itemPath = listPath + "[" + std::to_string(i) + "]";
        if (!(*found)[i].is_object()) {
            file.AddError(itemPath, "expected an object, got " + engine::DescribeJson((*found)[i]));
            continue;
        }
        item((*found)[i], itemPath);
    }
}

template <class E>
void ReadKind(SettingsFile& file, const nlohmann::json& entry, const std::string& path, const char* typeName,
              bool (*parse)(std::string_view, E&), E& out) {
    std::string name;
    file.Read(entry, path, "type", name);
    if (entry.contains("type") && entry["type"].is_string() && !parse(name, out))
        file.AddError(path + ".type", "'" + name + "' is not a " + typeName);
}

void ReadLevelsAndSound(SettingsFile& file, LevelConfig& levels, SoundSetting& sound) {
    if (const nlohmann::json* object = file.Object(file.root(), "", "levelConfig"))
        ReadLevels(file, *object, "levelConfig", levels);
    if (const nlohmann::json* object = file.Object(file.root(), "", "soundSetting"))
        SoundSetting::Read(file, *object, "soundSetting", sound);
}

}  // namespace

void SystemSettingInstaller::ReadCatalogues(SettingsFile& file, SkinSetting& skins, AchievementSetting& kinds,
                                            AchievementBallData& missions) {
    const nlohmann::json& root = file.root();
    if (const nlohmann::json* object = file.Object(root, "", "achievementSetting")) {
        kinds.listItems.clear();
        ReadList(file, *object, "achievementSetting", "listItems",
                 [&](const nlohmann::json& entry, const std::string& path) {
                     AchievementItem item;
                     file.Read(entry, path, "id", item.id);
                     ReadKind(file, entry, path, "AchievementType", &ParseAchievementType, item.type);
                     file.Read(entry, path, "des", item.des);
                     kinds.listItems.push_back(std::move(item));
                 });
        for (AchievementType type : AllAchievementTypes())
            if (!kinds.FindByType(type))
                file.AddError("achievementSetting.listItems",
                              std::string("no kind counts ") + AchievementTypeName(type));
    }
    if (const nlohmann::json* object = file.Object(root, "", "achievementBallData")) {
        missions.ballAchieves.clear();
        ReadList(file, *object, "achievementBallData", "ballAchieves",
                 [&](const nlohmann::json& entry, const std::string& path) {
                     AchievementBallItem item;
                     file.Read(entry, path, "id", item.id);
                     file.Read(entry, path, "type", item.type);
                     file.Read(entry, path, "value", item.value);
                     missions.ballAchieves.push_back(item);
                 });
        for (const std::string& problem : missions.Check(kinds))
            file.AddError("achievementBallData.ballAchieves", problem);
    }
    if (const nlohmann::json* object = file.Object(root, "", "skinSetting")) {
        skins.listSkins.clear();
        ReadList(file, *object, "skinSetting", "listSkins",
                 [&](const nlohmann::json& entry, const std::string& path) {
                     SkinItem item;
                     file.Read(entry, path, "id", item.id);
                     ReadKind(file, entry, path, "SkinType", &ParseSkinType, item.type);
                     file.Read(entry, path, "price", item.price);
                     file.Read(entry, path, "nameShow", item.nameShow);
                     file.Read(entry, path, "nameSkinSpine", item.nameSkinSpine);
                     skins.listSkins.push_back(std::move(item));
                 });
        std::set<int> missionIds;
        for (const AchievementBallItem& mission : missions.ballAchieves) missionIds.insert(mission.id);
        for (const std::string& problem : skins.Check(missionIds))
            file.AddError("skinSetting.listSkins", problem);
        skins.DropUnusable();
    }
}

bool SystemSettingInstaller::ReadProfile(SettingsFile& file, ProfileSetting& profile) {
    const std::size_t errorsBefore = file.Errors().size();
    const nlohmann::json* object = file.Object(file.root(), "", "profileSetting");
    if (!object) return false;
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
    if (file.Errors().size() != errorsBefore) return false;
    std::string error;
    if (!ProfileSetting::Validate(read, error)) {
        file.AddError("profileSetting." + error.substr(0, error.find(':')),
                      error.substr(error.find(':') + 2));
        return false;
    }
    profile = read;
    return true;
}

bool SystemSettingInstaller::LoadProfileSetting(ProfileSetting& out, std::string& error) {
    SettingsFile file;
    ProfileSetting read;
    if (!file.Load(FILE) || !ReadProfile(file, read)) {
        error = file.Errors().front();
        return false;
    }
    out = read;
    return true;
}

void SystemSettingInstaller::Read(SettingsFile& file, ProfileSetting& profile, LevelConfig& levels,
                                  SoundSetting& sound) {
    ReadProfile(file, profile);
    ReadLevelsAndSound(file, levels, sound);
}

bool SystemSettingInstaller::InstallBindings(engine::DiContainer& container) {
    SettingsFile file;
    ProfileSetting profile;
    auto levels = std::make_shared<LevelConfig>();
    auto sound = std::make_shared<SoundSetting>();
    const bool loaded = file.Load(FILE);
    const bool profileUsable = loaded && ReadProfile(file, profile);
    if (loaded) ReadLevelsAndSound(file, *levels, *sound);
    // An unusable profile setting is never replaced by the default: the game refuses to start on it
    // (LoadProfileSetting) before any installer runs.
    if (profileUsable) {
        ProfileSetting::Apply(profile);
        container.BindInstance(profile);
    }
    container.BindInstance(levels);
    container.BindInstance(sound);
    container.BindInstance(sound->soundControllerPrefab);
    container.BindInstance(sound->soundClip);
    auto skins = std::make_shared<SkinSetting>();
    auto kinds = std::make_shared<AchievementSetting>();
    auto missions = std::make_shared<AchievementBallData>();
    if (loaded) ReadCatalogues(file, *skins, *kinds, *missions);
    container.BindInstance(skins);
    container.BindInstance(kinds);
    container.BindInstance(missions);
    return Finish(file);
}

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

void GameSettingInstaller::ReadEffects(SettingsFile& file, EffectPool::Settings& out) {
    const nlohmann::json* group = file.Object(file.root(), "", "poolSetting");
    if (!group) return;
    if (const nlohmann::json* object = file.Object(*group, "poolSetting", "ball"))
        EffectPool::Settings::Read(file, *object, "poolSetting.ball", out);
}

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
        if (!object) continue;
        for (const char* record : records) file.Object(*object, group, record);
    }
}

bool GameSettingInstaller::InstallBindings(engine::DiContainer& container) {
    SettingsFile file;
    auto movement = std::make_shared<BallMovement::Settings>();
    CMvCamController::Setting camera;
    auto effects = std::make_shared<EffectPool::Settings>();
    auto square = std::make_shared<SquareEnemySettings>();
    auto follow = std::make_shared<FollowEnemySettings>();
    auto bomb = std::make_shared<BombEnemySettings>();
    if (file.Load(FILE)) {
        Read(file);
        ReadBall(file, *movement);
        CMvCamController::ReadSetting(file, camera);
        ReadEffects(file, *effects);
        ReadEnemies(file, *square, *follow, *bomb);
    }
    container.BindInstance(movement);
    container.BindInstance(camera);
    container.BindInstance(effects);
    container.BindInstance(square);
    container.BindInstance(follow);
    container.BindInstance(bomb);
    return Finish(file);
}

}  // namespace game
