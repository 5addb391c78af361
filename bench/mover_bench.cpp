#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/core/Time.h"
#include "game/level/MapFactory.h"

namespace {

using Game = rollick::bench::BenchGame;

// The maps of the self-movers, the platforms and the water, and a heavy one with three chains, two
// waters and a row of mechanisms.
const char* const MAPS[] = {"test_movers", "test_platforms", "test_water", "test_mechanisms_heavy"};

// The hitch of a revive: the level destroyed and built again from its map, chains linked and
// splashes made, with the frame that removes the old one and starts the new one.
void BM_RebuildMoverMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    Game g(1, false, map);
    auto& factory = g.scene().Resolve<game::MapFactory::Factory>();
    game::MapFactory* level = factory.Create("Map/" + map);
    for (auto _ : state) {
        g.runtime->Destroy(level->gameObject());
        level = factory.Create("Map/" + map);
        g.runtime->Frame(engine::Time::FIXED_DELTA);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_RebuildMoverMap)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One frame of one physics step with everything moving and the ball at rest at the start: every
// update and tween, the buoyancy, the hinged chains, the contacts and the visibility pass.
void BM_FrameMoverMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    Game g(1, false, map);
    for (int i = 0; i < 100; ++i) g.runtime->Frame(engine::Time::FIXED_DELTA);
    for (auto _ : state) g.runtime->Frame(engine::Time::FIXED_DELTA);
}
BENCHMARK(BM_FrameMoverMap)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
