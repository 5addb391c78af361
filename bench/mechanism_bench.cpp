#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/level/MapFactory.h"
#include "game/progression/LevelConfig.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"

namespace {

// The maps with switches, saws, spears and presses, and level 5 to compare them with.
const char* const MAPS[] = {"test_switches", "test_saws", "test_spears", "test_presses", "level_5"};

// The gameplay scene as the bot plays it (no window, no HUD, no scenery) on a map named by the
// catalogue's first entry.
struct Game {
    engine::KeyValueStore store;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<game::LevelSession> session;

    Game(const std::string& map, bool bot) {
        game::PlayerPrefsHelper::SetStore(&store);
        game::GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, game::BallPrefab::PhysicsSettings());
        game::InstallGame(*runtime);
        game::GameplayScene::Install(*runtime, {false, false});
        runtime->StartProject();
        runtime->projectContainer().Resolve<game::LevelConfig>().levels.at(0).prefabName = map;
        session = std::make_unique<game::LevelSession>(*runtime, bot);
        session->Start(1);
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

// The hitch of a revive: the level destroyed and built again from its map, with the frame that
// removes the old one and starts the new one.
void BM_RebuildMechanismMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    Game g(map, false);
    auto& factory = g.scene().Resolve<game::MapFactory::Factory>();
    game::MapFactory* level = factory.Create("Map/" + map);
    for (auto _ : state) {
        g.runtime->Destroy(level->gameObject());
        level = factory.Create("Map/" + map);
        g.runtime->Frame(engine::Time::FIXED_DELTA);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_RebuildMechanismMap)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One frame of one physics step while the bot plays: every update, every tween, the physics step
// and the contacts; the level is started again when it ends.
void BM_BotFrameMechanismMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    auto g = std::make_unique<Game>(map, true);
    for (auto _ : state) {
        if (g->session->outcome().ended) {
            state.PauseTiming();
            g = std::make_unique<Game>(map, true);
            state.ResumeTiming();
        }
        g->runtime->Frame(engine::Time::FIXED_DELTA);
    }
}
BENCHMARK(BM_BotFrameMechanismMap)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
