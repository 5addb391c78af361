/*
 * Times the single physics step in which a ring of coins reaches the ball, with the pickup work
 * that follows from it. A stage with flat ground is loaded once, and each iteration then makes new
 * coins, steps once untimed, steps once timed, and destroys the coins untimed. The log sink,
 * preferences store and current level are set through static calls, so they have to be in place
 * before the stage is built.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/economy/UserCoinInGame.h"
#include "game/level/GameController.h"
#include "game/level/MapFactory.h"
#include "game/pickups/Coin.h"
#include "game/scenes/BallStage.h"

namespace {

constexpr int COINS = 20;

// The magnet's last frame: twenty coins that have flown in from all sides reach the ball in one physics
// step. Each is taken: its signals, the coin count with its floating text and sparkle, and a
// CollectCoin deed for every mission, whose whole record is stored each time.
void BM_MagnetBringsTwentyCoinsIn(benchmark::State& state) {
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::KeyValueStore store;
    game::PlayerPrefsHelper::SetStore(&store);
    game::GameStatic::ResetForNewProcess();
    game::GameStatic::CUR_LEVEL = 2;
    {
        // The inner block destroys the stage before the store is detached below, so the stage
        // still has a store while it is torn down.
        game::BallStage stage;
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        // The default registry is shared, and the benchmark library may call this function several
        // times while it settles on an iteration count. One type name is checked for the whole
        // physics set, so that the set is not registered again.
        if (!registry.IsRegistered("Rigidbody2D")) engine::RegisterPhysicsComponents(registry);
        stage.Load(
            {0, 0.5f}, [](game::BallStage& s, engine::Scene&) { s.Ground(0, 200); }, true);
        stage.Step(5);
        engine::TemplateLoader loader(engine::Resources::Default(), registry);
        auto coin = loader.Load("Elements/Coin");
        if (!coin) {
            state.SkipWithError(coin.ErrorText().c_str());
            return;
        }
        engine::Transform& level =
            stage.scene().Resolve<game::GameController>().currentMap()->gameObject().transform();
        auto& counter = stage.scene().Resolve<game::UserCoinInGame>();
        int taken = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const int before = counter.GoldCollect;
            std::vector<game::Coin*> coins;
            for (int i = 0; i < COINS; ++i) {
                std::vector<engine::TemplateError> errors;
                const float a = 6.2831853f * static_cast<float>(i) / COINS;
                engine::GameObject& o = coin.value->Instantiate(stage.runtime(), stage.loadingScene(), &level,
                                                                &stage.scene(), errors);
                // The coins stand 18 degrees apart on a circle of radius 0.95 around (0, 0.5), the
                // point given to Load. Coin 5, for example, is directly above it at (0, 1.45).
                o.transform().SetPosition({0.95f * std::cos(a), 0.5f + 0.95f * std::sin(a), 0});
                coins.push_back(o.GetComponent<game::Coin>());
                coins.back()->HandleEvent();
            }
            // Flown to within touch; the next step's contacts take them.
            stage.Step();
            state.ResumeTiming();
            stage.Step();
            state.PauseTiming();
            taken += counter.GoldCollect - before;
            for (game::Coin* c : coins) stage.runtime().Destroy(c->gameObject());
            // This step lets the destroyed coins go while the clock is stopped, so their removal
            // does not count towards the next timed step.
            stage.Step();
            state.ResumeTiming();
        }
        // If each coin adds one to the counter, this reads 20 when all were taken by the end of
        // the timed step. A lower value means the benchmark measured fewer pickups than it is
        // meant to.
        state.counters["coinsPerFrame"] =
            benchmark::Counter(static_cast<double>(taken) / static_cast<double>(state.iterations()));
    }
    game::PlayerPrefsHelper::SetStore(nullptr);
    engine::Log::SetSink(previous);
}
BENCHMARK(BM_MagnetBringsTwentyCoinsIn)->Unit(benchmark::kMicrosecond);

}  // namespace
