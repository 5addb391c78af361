#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/core/Time.h"
#include "game/level/MapFactory.h"

namespace {

using Game = rollick::bench::BenchGame;

// Ten lasers of every kind and six guns on one map and a half; the gun and laser maps; level 5 to
// compare them with.
const char* const MAPS[] = {"test_guns_lasers", "test_guns", "test_lasers", "level_5"};

std::unique_ptr<Game> Play(const std::string& map) {
    if (map == "level_5") return std::make_unique<Game>(5, false);
    return std::make_unique<Game>(1, false, map);
}

// Building the map again, as a revive does: the old level destroyed, the new one built from its
// map, and the frame that removes the one and starts the other.
void BM_BuildGunMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    auto g = Play(map);
    auto& factory = g->scene().Resolve<game::MapFactory::Factory>();
    game::MapFactory* level = factory.Create("Map/" + map);
    for (auto _ : state) {
        g->runtime->Destroy(level->gameObject());
        level = factory.Create("Map/" + map);
        g->runtime->Frame(engine::Time::FIXED_DELTA);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_BuildGunMap)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One frame of one physics step with every gun firing and every beam casting: updates, tweens, the
// physics step, the contacts and the visibility pass. The ball waits at the start; the first
// seconds are played before timing so the bullets are out.
void BM_FrameGunMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    auto g = Play(map);
    for (int i = 0; i < 300; ++i) g->runtime->Frame(engine::Time::FIXED_DELTA);
    for (auto _ : state) g->runtime->Frame(engine::Time::FIXED_DELTA);
}
BENCHMARK(BM_FrameGunMap)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
