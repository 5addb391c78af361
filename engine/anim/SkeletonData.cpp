/*
 * Turns a JSON description of a figure into a shared, read-only data set and looks up its
 * animations and skins by name. Load gets the JSON from Resources and returns the data set already
 * stored for the same resolved path; otherwise it parses with FromJson and stores the result. Once
 * the root is known to be an object, FromJson gathers problems in one JsonReader and gives up only
 * at the end.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"

namespace engine {

// The result points into `animations`, so it is valid only while the data set lives and that
// vector is unchanged. With duplicate names the first one wins.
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
    JsonReader r;
    if (!r.IsObject(json, "")) {
        error = r.FirstError();
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    r.Optional(json, "", "name", data->name);
    r.Optional(json, "", "kind", data->kind);
    r.Optional(json, "", "skins", data->skins);
    // Set before the key is read, so skins ["red", "blue"] without a "defaultSkin" give "red".
    data->defaultSkin = data->skins.empty() ? std::string{} : data->skins.front();
    r.Optional(json, "", "defaultSkin", data->defaultSkin);
    // A default missing from the list is added to it, so HasSkin holds for a non-empty default.
    if (!data->defaultSkin.empty() && !data->HasSkin(data->defaultSkin)) data->skins.push_back(data->defaultSkin);
    if (auto anims = json.find("animations"); anims != json.end() && anims->is_object()) {
        for (auto& [n, v] : anims->items()) {
            const std::string where = "animations." + n;
            SkeletonAnimationData animation{n, 0};
            // Filled by ReadValue for a bare number only; the object form reports through the
            // reader itself.
            std::string why;
            // A bare number is the duration.
            if (v.is_number() ? ReadValue(v, animation.duration, why) : r.Required(v, where, "duration", animation.duration))
                data->animations.push_back(animation);
            else if (!why.empty())
                r.Fail("animations", n, why);
        }
    } else if (const nlohmann::json* list = r.Array(json, "", "animations")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = JsonReader::Index("animations", i);
            SkeletonAnimationData animation;
            if (r.Required((*list)[i], where, "name", animation.name) &&
                r.Required((*list)[i], where, "duration", animation.duration))
                data->animations.push_back(animation);
        }
    }
    // Runs after both forms were read, so one check covers them; a duration of 0 passes.
    for (auto& a : data->animations)
        if (a.duration < 0) r.Fail("animations", a.name, "a negative duration");
    if (const nlohmann::json* style = r.Object(json, "", "style"))
        data->style = *style;
    else
        data->style = nlohmann::json::object();
    if (!r.ok()) {
        error = r.FirstError();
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
    // Keyed by the resolved path, so different spellings of one path share a data set.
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
