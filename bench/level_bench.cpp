#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/CreateMap.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/scenes/Installers.h"
#include "game/level/MapFactory.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LevelSession.h"

namespace {

// The gameplay scene as the bot plays it: no window, no HUD, no scenery.
struct Game {
    engine::KeyValueStore store;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<game::LevelSession> session;

    explicit Game(int level, bool bot) {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, game::BallPrefab::PhysicsSettings());
        game::InstallGame(*runtime);
        game::GameplayScene::Install(*runtime, {false, false});
        runtime->StartProject();
        session = std::make_unique<game::LevelSession>(*runtime, bot);
        session->Start(level);
    }
    ~Game() {
        runtime->DestroyAllObjects();
        session.reset();
        physics.reset();
        runtime.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
    }
    engine::DiContainer& scene() { return *runtime->scenes().activeContainer(); }
};

// What a revive costs: the level object destroyed and built again from its map, as the level
// controller does, including the frame that removes the old one.
void BM_RebuildLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Game g(level, false);
    auto& create = g.scene().Resolve<game::CreateMap>();
    game::MapFactory* map = create.CreateLevel(level);
    for (auto _ : state) {
        g.runtime->Destroy(map->gameObject());
        map = create.CreateLevel(level);
        g.runtime->Frame(engine::Time::FIXED_DELTA);
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_RebuildLevel)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// One frame of one physics step while the bot plays: every update, the physics step and the
// contacts; the level is started again when it ends.
void BM_BotFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto g = std::make_unique<Game>(level, true);
    for (auto _ : state) {
        if (g->session->outcome().ended) {
            state.PauseTiming();
            g = std::make_unique<Game>(level, true);
            state.ResumeTiming();
        }
        g->runtime->Frame(engine::Time::FIXED_DELTA);
    }
}
BENCHMARK(BM_BotFrame)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
