#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/live/AchievementController.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/scenes/Installers.h"
#include "game/skin/SkinController.h"

namespace {

// The project services as the game starts them, on an in-memory profile (or the given store).
struct Project {
    engine::KeyValueStore memory;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Log::Sink previous;

    explicit Project(engine::KeyValueStore* store = nullptr) {
        // Components registered again by a second install say so; that is not what is measured.
        previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        game::PlayerPrefsHelper::SetStore(store ? store : &memory);
        game::GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        game::InstallGame(*runtime);
        runtime->StartProject();
    }
    ~Project() {
        runtime.reset();
        game::PlayerPrefsHelper::SetStore(nullptr);
        engine::Log::SetSink(previous);
    }
    engine::SignalBus& bus() { return runtime->projectContainer().Resolve<engine::SignalBus>(); }
};

// One coin picked up: every CollectCoin mission counts it and the whole mission record is stored.
void BM_CollectCoinReport(benchmark::State& state) {
    Project project;
    engine::SignalBus& bus = project.bus();
    for (auto _ : state) bus.Fire(game::SignalProgressAchievement(game::AchievementType::CollectCoin, 1, false));
    auto& missions = project.runtime->projectContainer().Resolve<game::AchievementController>();
    state.counters["missions"] = static_cast<double>(missions.ballAchieve.ballAchieves.size());
    state.counters["recordBytes"] =
        static_cast<double>(game::PlayerPrefsHelper::GetString(game::PlayerPrefKeys::KEY_DATA_ACHIEVEMENT, "").size());
}
BENCHMARK(BM_CollectCoinReport)->Unit(benchmark::kMicrosecond);

// A won level with 160 stored level records: its deeds reach the missions, the win streak is stored,
// and the 160 records are written again.
void BM_WinWith160Records(benchmark::State& state) {
    Project project;
    auto& records = project.runtime->projectContainer().Resolve<game::UsersLevelRecorder>();
    for (int level = 1; level <= 160; ++level) records.PassLevel(level, 3);
    engine::SignalBus& bus = project.bus();
    for (auto _ : state) bus.Fire(game::FinishEvent(true, 80, 3, 500, 10, false));
    state.counters["records"] = static_cast<double>(records.listLevels.size());
}
BENCHMARK(BM_WinWith160Records)->Unit(benchmark::kMicrosecond);

// Start-up of the project with a full profile read from disk: the store file opened, 160 level
// records, all 33 skins owned, all missions under way, the settings and every project service.
void BM_StartupWithFullProfile(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rollick_bench_profile_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        auto store = std::make_unique<engine::KeyValueStore>(dir / engine::KeyValueStore::FILE_NAME);
        Project project(store.get());
        auto& c = project.runtime->projectContainer();
        auto& records = c.Resolve<game::UsersLevelRecorder>();
        for (int level = 1; level <= 160; ++level) records.PassLevel(level, 1 + level % 3);
        c.Resolve<game::SkinController>().UnlockAllBall();
        for (auto type : {game::AchievementType::CollectCoin, game::AchievementType::Login,
                          game::AchievementType::WatchVideo, game::AchievementType::DefeatBoss})
            project.bus().Fire(game::SignalProgressAchievement(type, 3, false));
        for (int level = 1; level <= 9; ++level) project.bus().Fire(game::FinishEvent(true, level, 3, 0, 0, false));
        store->Save();
    }
    std::size_t keys = 0;
    for (auto _ : state) {
        auto store = std::make_unique<engine::KeyValueStore>(dir / engine::KeyValueStore::FILE_NAME);
        auto project = std::make_unique<Project>(store.get());
        keys = store->Size();
        benchmark::DoNotOptimize(project->runtime.get());
        state.PauseTiming();
        project.reset();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["storedKeys"] = static_cast<double>(keys);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupWithFullProfile)->Unit(benchmark::kMillisecond);

}  // namespace
