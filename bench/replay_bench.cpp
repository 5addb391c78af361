#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/core/Time.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "game/scenes/LevelReplayProbe.h"

namespace {

using rollick::bench::BenchGame;

// What recording adds to a frame of the bot playing a level: every input it presses written as a
// line, the game's sums taken once a second and flushed to a file. The same frames without a
// recorder are BM_BotFrame; the difference is the recording's cost.
void BM_BotFrameRecorded(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::ofstream sink("/dev/null");
    auto g = std::make_unique<BenchGame>(level, true);
    auto probe = std::make_unique<game::LevelReplayProbe>(*g->runtime, *g->session);
    auto recorder = std::make_unique<engine::InputRecorder>(g->input, sink, engine::InputRecorder::Settings{},
                                                            probe.get());
    for (auto _ : state) {
        if (g->session->outcome().ended) {
            state.PauseTiming();
            recorder.reset();
            probe.reset();
            g = std::make_unique<BenchGame>(level, true);
            probe = std::make_unique<game::LevelReplayProbe>(*g->runtime, *g->session);
            recorder = std::make_unique<engine::InputRecorder>(
                g->input, sink, engine::InputRecorder::Settings{}, probe.get());
            state.ResumeTiming();
        }
        g->runtime->Frame(engine::Time::FIXED_DELTA);
        recorder->AfterFrame(g->runtime->time());
    }
}
BENCHMARK(BM_BotFrameRecorded)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// The recorder's own part of a frame: one frame of a runtime with nothing but the input layer, a
// control pressed or let go every 15 frames, and the sums of the level taken once a second, as the
// real game's probe takes them.
void BM_RecorderAlone(benchmark::State& state) {
    BenchGame g(1, false);
    game::LevelReplayProbe probe(*g.runtime, *g.session);
    engine::Runtime runtime;
    engine::InputSystem input;
    runtime.AddSystem(input);
    std::ostringstream out;
    const bool recording = state.range(0) != 0;
    std::unique_ptr<engine::InputRecorder> recorder;
    if (recording)
        recorder =
            std::make_unique<engine::InputRecorder>(input, out, engine::InputRecorder::Settings{}, &probe);
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 15 == 0) input.keys().SetControlHeld(engine::Control::Right, frame % 30 == 0);
        runtime.Frame(engine::Time::FIXED_DELTA);
        if (recorder) recorder->AfterFrame(runtime.time());
        if (out.tellp() > (1 << 20)) out.str({});
    }
    runtime.RemoveSystem(input);
}
BENCHMARK(BM_RecorderAlone)->Arg(0)->Arg(1)->ArgNames({"recording"});

// A level replayed headless from its first frame to its end, as `rollick --headless --replay` plays
// the bot's recording; reported as game seconds played per second of the machine's time. Setting up
// the scene is left out.
void BM_HeadlessReplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::string text;
    {
        BenchGame g(level, true);
        game::LevelReplayProbe probe(*g.runtime, *g.session);
        std::ostringstream out;
        engine::InputRecorder recorder(g.input, out, {}, &probe);
        while (!g.session->outcome().ended) {
            g.runtime->Frame(engine::Time::FIXED_DELTA);
            recorder.AfterFrame(g.runtime->time());
        }
        recorder.Finish(g.runtime->time());
        text = out.str();
    }
    std::vector<engine::ReplayError> errors;
    const auto file = engine::ReplayFile::Parse(text, errors);
    if (!file) {
        state.SkipWithError("the bot's recording does not read back");
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<BenchGame>(level, false);
        auto probe = std::make_unique<game::LevelReplayProbe>(*g->runtime, *g->session);
        auto player = std::make_unique<engine::ReplayPlayer>(g->input, *file, probe.get());
        state.ResumeTiming();
        for (long long frame = 0; frame < file->LastFrame() && !player->diverged(); ++frame) {
            g->runtime->Frame(engine::Time::FIXED_DELTA);
            player->AfterFrame(g->runtime->time());
        }
        if (player->diverged()) {
            state.SkipWithError(player->divergence().c_str());
            break;
        }
        gameSeconds += g->runtime->time().time;
        state.PauseTiming();
        player.reset();
        probe.reset();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessReplay)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
