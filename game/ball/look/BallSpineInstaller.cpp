#include "game/ball/look/BallSpineInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "game/ball/look/BallSkinIndex.h"

namespace game {

namespace {

std::shared_ptr<const engine::SkeletonData> MakeSet(const std::string& skin, const nlohmann::json& animations,
                                                    const nlohmann::json& style, std::string& error) {
    nlohmann::json set{{"name", "ball_" + skin}, {"kind", "ball"}, {"skins", {skin}}};
    set["animations"] = animations;
    set["style"] = style;
    return engine::SkeletonData::FromJson(set, error);
}

}  // namespace

BallSpineInstaller::BallSpineData BallSpineInstaller::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
    BallSpineData data;
    nlohmann::json animations = nlohmann::json::array(), loops = nlohmann::json::array();
    nlohmann::json anims = json.contains("animations") ? json["animations"] : nlohmann::json::object();
    if (!anims.is_object() || anims.empty()) {
        error = "no \"animations\" object";
        anims = nlohmann::json::object();
    }
    for (auto& [name, value] : anims.items()) {
        float duration = 1;
        bool loop = false;
        if (value.is_number()) {
            duration = value.get<float>();
        } else if (value.is_object() && value.contains("duration") && value["duration"].is_number()) {
            duration = value["duration"].get<float>();
            loop = value.value("loop", false);
        } else if (error.empty()) {
            error = "animation \"" + name + "\" has no duration";
        }
        animations.push_back(nlohmann::json{{"name", name}, {"duration", duration}});
        if (loop) loops.push_back(name);
    }
    std::map<std::string, nlohmann::json> skins;
    if (json.contains("skins") && json["skins"].is_array()) {
        for (auto& s : json["skins"])
            if (s.is_object() && s.contains("name") && s["name"].is_string())
                skins[s["name"].get<std::string>()] = s;
    } else if (error.empty()) {
        error = "no \"skins\" array";
    }
    for (int i = 0; i < BallSkinIndex::SKIN_COUNT; ++i) {
        std::string name = BallSkinIndex::NameOf(i);
        nlohmann::json style = nlohmann::json::object();
        nlohmann::json own = animations;
        if (auto it = skins.find(name); it != skins.end()) {
            style = it->second;
            if (style.contains("lacks") && style["lacks"].is_array()) {
                nlohmann::json kept = nlohmann::json::array();
                for (auto& a : own) {
                    bool lacked = false;
                    for (auto& l : style["lacks"]) lacked = lacked || l == a["name"];
                    if (!lacked) kept.push_back(a);
                }
                own = kept;
            }
        } else if (error.empty()) {
            error = "skin \"" + name + "\" is missing";
        }
        style["loop"] = loops;
        std::string setError;
        auto set = MakeSet(name, own, style, setError);
        if (!set) {
            if (error.empty()) error = "skin \"" + name + "\": " + setError;
            set = MakeSet(name, animations, nlohmann::json{{"loop", loops}}, setError);
        }
        data.ballSpines.push_back(std::move(set));
    }
    return data;
}

BallSpineInstaller::BallSpineData BallSpineInstaller::Load(engine::Resources& resources, std::string& error) {
    auto json = resources.LoadJson(FILE);
    if (!json) {
        error = json.Error();
        std::string ignored;
        return FromJson(nlohmann::json::object(), ignored);
    }
    auto data = FromJson(*json, error);
    if (!error.empty()) error = json.file + ": " + error;
    return data;
}

bool BallSpineInstaller::InstallBindings(engine::DiContainer& container) {
    std::string error;
    auto data = std::make_shared<BallSpineData>(Load(engine::Resources::Default(), error));
    if (!error.empty()) engine::Log::Error(error);
    container.BindInstance<BallSpineData>(data);
    return error.empty();
}

bool BallSpineInstaller::IsLooping(const engine::SkeletonData& data, std::string_view animation) {
    if (!data.style.contains("loop") || !data.style["loop"].is_array()) return false;
    for (auto& name : data.style["loop"])
        if (name.is_string() && name.get<std::string>() == animation) return true;
    return false;
}

}  // namespace game
