#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {
class DiContainer;
class Resources;
}  // namespace engine

namespace game {

// Publishes the ball's figure data: one skeleton data set per skin, in skin-index order.
// The data come from assets/Figures/Ball/BallFigures.json: the animations every ball has, the
// special ones a skin may lack, and per skin its colours, pattern and missing specials.
struct BallSpineInstaller {
    static constexpr const char* FILE = "Figures/Ball/BallFigures";

    struct BallSpineData {
        std::vector<std::shared_ptr<const engine::SkeletonData>> ballSpines;
    };

    // Binds BallSpineData; false (with the error logged) when the file is missing or wrong, in which
    // case every skin still gets a plain data set so the ball can be drawn.
    static bool InstallBindings(engine::DiContainer& container);
    // The reading alone; `error` names the file and the entry at fault.
    static BallSpineData Load(engine::Resources& resources, std::string& error);
    static BallSpineData FromJson(const nlohmann::json& json, std::string& error);
    // Animations played looping by the game (the rest play once).
    static bool IsLooping(const engine::SkeletonData& data, std::string_view animation);
};

}  // namespace game
