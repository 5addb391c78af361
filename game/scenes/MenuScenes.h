#pragma once

#include "game/scenes/GameplayScene.h"

namespace engine {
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

    // The highest unlocked level that has a map (level 1 when none has).
    static int PlayableLevel(engine::Runtime& runtime);
};

}  // namespace game
