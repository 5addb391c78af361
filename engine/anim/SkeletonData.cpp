#include "engine/anim/SkeletonData.h"

#include "engine/core/Resources.h"

namespace engine {

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skinName) const {
    for (auto& s : skins)
        if (s == skinName) return true;
    return false;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    try {
        data->name = json.value("name", std::string{});
        data->kind = json.value("kind", std::string{});
        for (auto& s : json.value("skins", nlohmann::json::array()))
            data->skins.push_back(s.get<std::string>());
        data->defaultSkin =
            json.value("defaultSkin", data->skins.empty() ? std::string{} : data->skins.front());
        if (!data->defaultSkin.empty() && !data->HasSkin(data->defaultSkin))
            data->skins.push_back(data->defaultSkin);
        const auto& anims = json.value("animations", nlohmann::json::object());
        if (anims.is_object()) {
            for (auto& [n, v] : anims.items())
                data->animations.push_back(
                    {n, v.is_object() ? v.at("duration").get<float>() : v.get<float>()});
        } else {
            for (auto& a : anims)
                data->animations.push_back({a.at("name").get<std::string>(), a.at("duration").get<float>()});
        }
        for (auto& a : data->animations)
            if (a.duration < 0) {
                error = "animation '" + a.name + "' has a negative duration";
                return nullptr;
            }
        data->style = json.value("style", nlohmann::json::object());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(Resources& resources, std::string_view path,
                                                       std::string& error) {
    auto json = resources.LoadJson(path);
    if (!json) {
        error = json.Error();
        return nullptr;
    }
    if (auto cached = resources.FindDerived(json.resolved, "SkeletonData"))
        return std::static_pointer_cast<const SkeletonData>(cached);
    auto data = FromJson(*json, error);
    if (!data) {
        error = json.file + ": " + error;
        return nullptr;
    }
    resources.StoreDerived(json.resolved, "SkeletonData", data);
    return data;
}

}  // namespace engine
