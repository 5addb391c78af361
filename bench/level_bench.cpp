#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchGame.h"
#include "engine/core/Time.h"
#include "game/level/CreateMap.h"
#include "game/level/MapFactory.h"

namespace {

using Game = rollick::bench::BenchGame;

// The ordinary levels of the first two runs: all but the boss levels 20 and 40.
void OrdinaryLevels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 39; ++level)
        if (level != 20) b->Arg(level);
}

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
BENCHMARK(BM_RebuildLevel)->Apply(OrdinaryLevels)->Unit(benchmark::kMicrosecond);

// One frame of one physics step while the bot plays: its presses through the input layer and the
// on-screen controls, every update, the physics step and the contacts; the level is started again
// when it ends.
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
BENCHMARK(BM_BotFrame)->Apply(OrdinaryLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
