#pragma once

#include "game/scenes/GameplayScene.h"

#include <string>

namespace engine {
class Button;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

// The scenes around the levels, built by code until their own screens exist: the splash (a title
// card with the ball), a stand-in main menu (balances, Play, the level map, rate-us, the two video
// buttons and the won-coins display) and a stand-in level map (back, and the levels that have a map).
struct MenuScenes {
    // Registers the four scenes under their names, the gameplay scene with `gameplay`.
    static void Install(engine::Runtime& runtime, GameplayScene::Options gameplay);

    static void BuildSplash(engine::Runtime& runtime, engine::Scene& scene);
    static void BuildMainMenu(engine::Runtime& runtime, engine::Scene& scene);
    static void BuildSaga(engine::Runtime& runtime, engine::Scene& scene);

    // The hub's column of screen buttons, left of the ball ("HubButtons"): the skin, daily reward, lucky
    // wheel and settings buttons are added there, top down, after BuildMainMenu (in the scene builder).
    static constexpr const char* HUB_BUTTONS = "HubButtons";
    static engine::Button& AddHubButton(engine::Runtime& runtime, engine::Scene& scene, const std::string& name,
                                        const std::string& label);

    // The highest unlocked level that has a map (level 1 when none has).
    static int PlayableLevel(engine::Runtime& runtime);
};

}  // namespace game
