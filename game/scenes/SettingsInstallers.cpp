#include "game/scenes/SettingsInstallers.h"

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
#include "game/sound/SoundManager.h"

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
}

}  // namespace

void SystemSettingInstaller::Read(SettingsFile& file, ProfileSetting& profile, LevelConfig& levels,
                                  SoundSetting& sound) {
    const nlohmann::json& root = file.root();
    if (const nlohmann::json* object = file.Object(root, "", "profileSetting")) {
        ProfileSetting read = profile;
        file.Read(*object, "profileSetting", "passPhrase", read.passPhrase);
        file.Read(*object, "profileSetting", "testModeCode", read.testModeCode);
        std::string error;
        if (!ProfileSetting::Validate(read, error)) {
            file.AddError("profileSetting." + error.substr(0, error.find(':')),
                          error.substr(error.find(':') + 2));
        } else {
            profile = read;
        }
    }
    if (const nlohmann::json* object = file.Object(root, "", "levelConfig"))
        ReadLevels(file, *object, "levelConfig", levels);
    if (const nlohmann::json* object = file.Object(root, "", "soundSetting"))
        SoundSetting::Read(file, *object, "soundSetting", sound);
}

bool SystemSettingInstaller::InstallBindings(engine::DiContainer& container) {
    SettingsFile file;
    ProfileSetting profile;
    auto levels = std::make_shared<LevelConfig>();
    auto sound = std::make_shared<SoundSetting>();
    if (file.Load(FILE)) Read(file, profile, *levels, *sound);
    ProfileSetting::Apply(profile);
    container.BindInstance(profile);
    container.BindInstance(levels);
    container.BindInstance(sound);
    container.BindInstance(sound->soundControllerPrefab);
    container.BindInstance(sound->soundClip);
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
    if (file.Load(FILE)) {
        Read(file);
        ReadBall(file, *movement);
        CMvCamController::ReadSetting(file, camera);
        ReadEffects(file, *effects);
    }
    container.BindInstance(movement);
    container.BindInstance(camera);
    container.BindInstance(effects);
    return Finish(file);
}

}  // namespace game
