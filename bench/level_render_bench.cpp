#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/platform/Window.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/ui/HudArt.h"

namespace {

// A level as the window shows it, scenery and HUD included, the bot playing, drawn by a real back end.
struct DrawnLevel {
    engine::KeyValueStore store;
    engine::InputSystem input;
    engine::AnimationSystem animation;
    engine::UiSystem ui;
    engine::SpriteLibrary sprites;
    std::unique_ptr<engine::UiInputBridge> bridge;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::UiRenderPainter> painter;
    std::unique_ptr<game::LevelSession> session;
    int level;

    DrawnLevel(int levelNumber, engine::RenderBackend& backend) : level(levelNumber) {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        game::AddHudSprites(sprites);
        runtime = std::make_unique<engine::Runtime>();
        // The bot holds the controls' keys: its presses go through the input layer to the HUD.
        runtime->AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime->AddSystem(*bridge);
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, game::BallPrefab::PhysicsSettings());
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime);
        painter = std::make_unique<engine::UiRenderPainter>(*render, sprites);
        ui.SetPainter(painter.get());
        engine::Text::SetMeasurer(
            [this](std::string_view text, float size) { return painter->MeasureText(text, size); });
        game::GameplayScene::ConfigureSortingLayers(*render);
        game::InstallGame(*runtime);
        game::GameplayScene::Install(*runtime, {true, true});
        runtime->StartProject();
        Start();
        // Past the opening zoom, into play.
        for (int i = 0; i < 150; ++i) runtime->Frame(1.0f / 60.0f);
        render->SetBackend(&backend);
    }
    void Start() {
        session = std::make_unique<game::LevelSession>(*runtime, true);
        session->Start(level);
    }
    void Frame() {
        if (session->outcome().ended) Start();
        runtime->Frame(1.0f / 60.0f);
    }
    ~DrawnLevel() {
        render->SetBackend(nullptr);
        runtime->DestroyAllObjects();
        session.reset();
        engine::Text::SetMeasurer(nullptr);
        ui.SetPainter(nullptr);
        painter.reset();
        render.reset();
        cameras.reset();
        physics.reset();
        runtime.reset();
        bridge.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
    }
};

void Play(benchmark::State& state, engine::RenderBackend& backend) {
    DrawnLevel level(static_cast<int>(state.range(0)), backend);
    for (auto _ : state) level.Frame();
    state.counters["renderers"] = static_cast<double>(level.render->lastQuadCount());
}

// Arguments: level, target width, target height. CPU time is the whole process's, so a renderer
// that draws on threads of its own is counted in full.
void LevelSizes(benchmark::internal::Benchmark* b) {
    for (int level : {1, 5})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) b->Args({level, w, h});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

// SDL's software renderer into memory, as headless screenshots and the window without a GPU draw.
void BM_LevelFrame_Software(benchmark::State& state) {
    std::string error;
    auto backend = engine::SdlRenderBackend::Offscreen(static_cast<int>(state.range(1)),
                                                       static_cast<int>(state.range(2)), error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    Play(state, *backend);
    state.counters["fitted"] = static_cast<double>(backend->fittedTextureCount());
}
BENCHMARK(BM_LevelFrame_Software)->Apply(LevelSizes);

// No pixels: the simulation, the sorting, culling and quad building of a frame.
void BM_LevelFrame_Recording(benchmark::State& state) {
    engine::RecordingBackend backend(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    Play(state, backend);
}
BENCHMARK(BM_LevelFrame_Recording)->Apply(LevelSizes);

// Through a window of that size with the accelerated renderer, where a display can be opened (under
// Xvfb on a machine without a GPU this is Mesa's software rasteriser).
void BM_LevelFrame_AcceleratedWindow(benchmark::State& state) {
    engine::Window window;
    std::string error;
    if (!window.Open("Rollick bench", static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                     error, engine::RendererChoice::Accelerated)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        auto backend = engine::SdlRenderBackend::ForWindow(
            window.nativeRenderer(), engine::Window::VIRTUAL_WIDTH, engine::Window::VIRTUAL_HEIGHT, error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetLabel(backend->driverName() +
                       (window.rasteriser().empty() ? "" : ", " + window.rasteriser()));
        Play(state, *backend);
    }
    window.Close();
}
BENCHMARK(BM_LevelFrame_AcceleratedWindow)->Apply(LevelSizes);

}  // namespace
