#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds at time scale 1
};

// The data set of one skeletal figure: its named animations with their durations and its skins.
// How the figure looks is drawn by code; `kind` and `style` tell the drawer which figure and how.
class SkeletonData {
public:
    std::string name;
    std::string kind;
    std::vector<SkeletonAnimationData> animations;
    std::vector<std::string> skins;
    std::string defaultSkin;  // the first skin when not given
    nlohmann::json style;     // free-form drawing parameters (colours, face features, ...)

    const SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
    bool HasAnimation(std::string_view animationName) const {
        return FindAnimation(animationName) != nullptr;
    }
    bool HasSkin(std::string_view skinName) const;

    // {"name", "kind", "skins": [...], "defaultSkin", "animations": {"Laugh": 1.2, ...} or
    //  [{"name", "duration"}], "style": {...}}
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json, std::string& error);
    // Loads and caches a data set of the assets folder ("Figures/ball_a_1").
    static std::shared_ptr<const SkeletonData> Load(Resources& resources, std::string_view path,
                                                    std::string& error);
};

}  // namespace engine
