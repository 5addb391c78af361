#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"

namespace rollick::bench {

// The gameplay scene as `rollick --headless` plays it: the input layer, the widget bridge, the widgets
// and the HUD, no window and no scenery, over a profile of its own.
struct BenchGame {
    engine::KeyValueStore store;
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::UiInputBridge> bridge;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<game::LevelSession> session;

    // `testMap`, when given, is played by name (assets/Map/<testMap>.tmj) as `level`.
    BenchGame(int level, bool bot, std::string testMap = {}) {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime->AddSystem(*bridge);
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, game::BallPrefab::PhysicsSettings());
        // Cameras move the view and its left wall; the renderer tells elements when they come into view.
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime);
        game::GameplayScene::ConfigureSortingLayers(*render);
        game::InstallGame(*runtime);
        game::GameplayScene::Install(*runtime, {true, false});
        runtime->StartProject();
        session = std::make_unique<game::LevelSession>(*runtime,
                                                       game::LevelSession::Options{bot, true, std::move(testMap)});
        session->Start(level);
    }
    ~BenchGame() {
        runtime->DestroyAllObjects();
        session.reset();
        render.reset();
        cameras.reset();
        physics.reset();
        runtime.reset();
        bridge.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::DiContainer& scene() { return *runtime->scenes().activeContainer(); }
};

}  // namespace rollick::bench
