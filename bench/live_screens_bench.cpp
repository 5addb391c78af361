/*
 * Measures two main menu screens without a window: building the skin grid, and running frames with
 * the lucky spin popup turning. MenuStage sets up its own preference store, installs the game and
 * loads the menu scene, and the benchmarks take the controllers they need from the project or
 * scene container. Both then drive the runtime by hand in steps of 1/60 second.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/scenes/Installers.h"
#include "game/scenes/MenuScenes.h"
#include "game/ui/skin/ScrollViewAllBall.h"
#include "game/skin/SkinController.h"
#include "game/ui/popup/PopupController.h"
#include "game/wheel/LuckySpinUIController.h"

namespace {

// The main menu scene, headless, over a profile of its own.
struct MenuStage {
    engine::KeyValueStore store;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    // Declared after the systems added to it, and reset by hand in the destructor so that it also
    // goes before the store is uninstalled.
    std::unique_ptr<engine::Runtime> runtime;

    MenuStage() {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        game::InstallGame(*runtime);
        game::MenuScenes::Install(*runtime, {false, false});
        runtime->StartProject();
        runtime->scenes().LoadSceneNow("MainMenu");
        runtime->Frame(1 / 60.0f);
    }
    ~MenuStage() {
        // Objects are destroyed while the runtime, its systems and the store still exist, so their
        // teardown can use them.
        runtime->DestroyAllObjects();
        runtime.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
    }
    engine::DiContainer& menu() { return *runtime->scenes().activeContainer(); }
};

// The skin grid of the whole catalogue built and filled, then taken down again.
void BM_SkinGridBuild(benchmark::State& state) {
    MenuStage stage;
    engine::GameObject& canvas = stage.runtime->CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& skins = stage.runtime->projectContainer().Resolve<game::SkinController>();
    for (auto _ : state) {
        game::ScrollViewAllBall& grid = game::ScrollViewAllBall::Build(canvas, {0, 0});
        grid.skinController = &skins;
        grid.Fill();
        benchmark::DoNotOptimize(&grid);
        // Destroy and the frame after it are timed too, and they keep grids from piling up on the
        // shared canvas.
        stage.runtime->Destroy(grid.gameObject());
        stage.runtime->Frame(1 / 60.0f);
    }
}
BENCHMARK(BM_SkinGridBuild)->Unit(benchmark::kMicrosecond);

// One menu frame with the wheel popup open and the wheel turning.
void BM_WheelFrameMidSpin(benchmark::State& state) {
    MenuStage stage;
    auto* wheel = stage.menu().Resolve<game::PopupController>().ShowPopup<game::LuckySpinUIController>(
        game::PopupController::POPUP_NAME::LuckySpin);
    for (int i = 0; i < 30; ++i) stage.runtime->Frame(1 / 60.0f);
    // A very long rotation, set before SpinWheel starts it, meant to keep the wheel turning
    // through the timed frames.
    wheel->UIsetting.timeRotate = 1e6f;
    wheel->SpinWheel(3);
    for (auto _ : state) stage.runtime->Frame(1 / 60.0f);
    // Shows whether the timed frames had a turning wheel: 0 means it was no longer rotating at the
    // end.
    state.counters["turning"] = wheel->isRotating ? 1 : 0;
}
BENCHMARK(BM_WheelFrameMidSpin)->Unit(benchmark::kMicrosecond);

}  // namespace
