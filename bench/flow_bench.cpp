/*
 * Measures analytics logging and scene transfers. One analytics benchmark times LogEvent alone,
 * the other times a burst of events together with its flush; both use a temporary folder that is
 * removed afterwards. The transfer benchmark fires a transfer signal in the active scene and
 * counts the frames until the target scene is active. The benchmarks silence the global log sink
 * while they run and put the previous one back at the end.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/scenes/Installers.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/AnalyticFile.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    // The process id in the name keeps benchmark processes running at the same time out of each
    // other's folder.
    fs::path path = fs::temp_directory_path() / ("rollick-bench-analytics-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

// What one event costs the game thread while the writer runs beside it.
void BM_AnalyticsLogEvent(benchmark::State& state) {
    Folder folder;
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game::AnalyticFile::Setting setting;
    setting.queueLimit = 1 << 22;
    setting.flushSeconds = 0.05f;
    setting.rotateBytes = 1 << 30;
    {
        // The inner scope ends the analytics object's life before the log sink is restored and the
        // folder is removed, so it cannot outlive either.
        game::AnalyticFile analytics(setting, folder.path.string());
        for (auto _ : state) analytics.LogEvent("Level_12_Skip_InGame_Success");
        state.SetItemsProcessed(state.iterations());
    }
    engine::Log::SetSink(previous);
}
BENCHMARK(BM_AnalyticsLogEvent);

// Events written to disk per second: a burst queued, then flushed.
void BM_AnalyticsWriterThroughput(benchmark::State& state) {
    Folder folder;
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game::AnalyticFile::Setting setting;
    setting.queueLimit = 1 << 22;
    setting.flushSeconds = 3600;
    const int burst = static_cast<int>(state.range(0));
    {
        game::AnalyticFile analytics(setting, folder.path.string());
        for (auto _ : state) {
            for (int i = 0; i < burst; ++i) analytics.LogEvent("AW_Bonus1kGold_Success", "value", i);
            analytics.Flush();
        }
        state.SetItemsProcessed(state.iterations() * burst);
    }
    engine::Log::SetSink(previous);
}
// Wall time is used because the writer runs beside the calling thread, whose CPU time would miss
// the wait. With 10000 events per iteration, 20 ms would mean 500,000 events per second.
BENCHMARK(BM_AnalyticsWriterThroughput)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames from a transfer request to the new scene being the active one, behind a loading screen
// (main menu to level map) and directly (level map to main menu), at 60 frames a second.
void BM_TransferFrames(benchmark::State& state) {
    const bool loading = state.range(0) != 0;
    engine::KeyValueStore store;
    game::PlayerPrefsHelper::SetStore(&store);
    game::GameStatic::ResetForNewProcess();
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    double frames = 0;
    {
        engine::Runtime runtime;
        game::InstallGame(runtime);
        game::MenuScenes::Install(runtime, {false, false});
        runtime.StartProject();
        using Scene = game::GameStatic::SCENE_NAME;
        const Scene from = loading ? Scene::MainMenu : Scene::MainSaga;
        const Scene to = loading ? Scene::MainSaga : Scene::MainMenu;
        for (auto _ : state) {
            // Puts the round back at the source scene. This load and the 40 settling frames below
            // are in the measured time, so read the transfer's length from the `frames` counter.
            runtime.scenes().LoadSceneNow(game::GameStatic::SceneName(from));
            runtime.Frame(1.0f / 60);
            runtime.scenes().activeContainer()->Resolve<engine::SignalBus>().Fire(
                game::SignalTransferScene(from, to));
            int n = 0;
            // Gives up after 1000 frames, about 16.7 seconds of game time, so a transfer that does
            // not complete cannot hang the benchmark.
            while (runtime.scenes().activeScene()->name() != game::GameStatic::SceneName(to) && n < 1000) {
                runtime.Frame(1.0f / 60);
                ++n;
            }
            // Let a loading screen finish leaving before the next round.
            for (int i = 0; i < 40; ++i) runtime.Frame(1.0f / 60);
            // Overwritten each round, so the counter reports the last one.
            frames = n;
        }
        runtime.DestroyAllObjects();
    }
    state.counters["frames"] = frames;
    engine::Log::SetSink(previous);
    game::PlayerPrefsHelper::SetStore(nullptr);
}
BENCHMARK(BM_TransferFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
