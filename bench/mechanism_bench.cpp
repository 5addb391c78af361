#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/core/Time.h"
#include "game/level/MapFactory.h"

namespace {

using Game = rollick::bench::BenchGame;

// The maps with switches, saws, spears and presses, and level 5 to compare them with.
const char* const MAPS[] = {"test_switches", "test_saws", "test_spears", "test_presses", "level_5"};

std::unique_ptr<Game> Play(const std::string& map, bool bot) {
    if (map == "level_5") return std::make_unique<Game>(5, bot);
    return std::make_unique<Game>(1, bot, map);
}

// The hitch of a revive: the level destroyed and built again from its map, with the frame that
// removes the old one and starts the new one.
void BM_RebuildMechanismMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    auto g = Play(map, false);
    auto& factory = g->scene().Resolve<game::MapFactory::Factory>();
    game::MapFactory* level = factory.Create("Map/" + map);
    for (auto _ : state) {
        g->runtime->Destroy(level->gameObject());
        level = factory.Create("Map/" + map);
        g->runtime->Frame(engine::Time::FIXED_DELTA);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_RebuildMechanismMap)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One frame of one physics step while the bot plays: its presses, every update and tween, the
// physics step, the contacts and the visibility pass; the level is started again when it ends.
void BM_BotFrameMechanismMap(benchmark::State& state) {
    const std::string map = MAPS[state.range(0)];
    state.SetLabel(map);
    auto g = Play(map, true);
    for (auto _ : state) {
        if (g->session->outcome().ended) {
            state.PauseTiming();
            g = Play(map, true);
            state.ResumeTiming();
        }
        g->runtime->Frame(engine::Time::FIXED_DELTA);
    }
}
BENCHMARK(BM_BotFrameMechanismMap)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
