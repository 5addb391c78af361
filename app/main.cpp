#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/BallDemo.h"
#include "app/CommandLine.h"
#include "app/LevelDemo.h"
#include "app/RenderDemo.h"
#include "app/ReplayStart.h"
#include "app/RunLoop.h"
#include "app/Soak.h"
#include "app/UiDemo.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SoakWatch.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/boss/UIBossHeart.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFlusher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Time.h"
#include "game/scenes/BallFeel.h"
#include "game/ball/BallPrefab.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/core/ProfileSetting.h"
#include "game/core/ProfileSetting.h"
#include "game/scenes/Installers.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/economy/EconomyArt.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LevelReplayProbe.h"
#include "game/saga/UIProgressLevel.h"
#include "game/scenes/LevelSession.h"
#include "game/services/DataFolder.h"
#include "game/scenes/MenuArt.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/ui/HudArt.h"
#include "game/preferences/PreferencesService.h"

namespace {

using rollick::Fail;
using rollick::Options;

constexpr float FIXED_FRAME = 1.0f / 60.0f;
constexpr std::uintmax_t MAX_REPLAY_BYTES = 64u << 20;

// A bot that has not finished a level in this much level time has lost it; so has a one-level replay.
constexpr double BOT_TIME_LIMIT = 300;

// Exit codes besides 0: a lost level (the bot's, a one-level replay's), a refused command line or
// failure, a level with no map, a replay that went its own way (the run is not the recorded one).
constexpr int EXIT_LOST = 1;
constexpr int EXIT_NO_MAP = 3;
constexpr int EXIT_DIVERGED = 4;
// A headless run whose player data could not be written (the store has said why, once).
constexpr int EXIT_UNSAVED = 5;
// A soak found a fault (or hung, which its watchdog reports with the same code).
constexpr int EXIT_SOAK = 6;

// Each line of a multi-line error as its own "rollick: " line.
int FailLines(const std::string& error) {
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);) Fail(line);
    return 2;
}

void RegisterScenes(engine::Runtime& runtime) {
    runtime.scenes().Register({"Empty", "", nullptr});
}

void PrintOutcome(const game::LevelSession& session, int level, double wallSeconds) {
    const auto& o = session.outcome();
    const bool won = o.ended && o.won;
    const char* verdict = won                                          ? "won"
                          : o.ended                                    ? "lost"
                          : session.LevelSeconds() > BOT_TIME_LIMIT ? "lost (out of time)"
                                                                       : "unfinished (frame limit reached)";
    const double levelSeconds = o.ended ? o.levelSeconds : session.LevelSeconds();
    std::printf("level %d: %s, %d stars, %d coins, %.2f s in level, %.2f s wall time (%.0fx real time)\n",
                level, verdict, won ? o.stars : 0, o.coins, levelSeconds, wallSeconds,
                wallSeconds > 0 ? levelSeconds / wallSeconds : 0.0);
}

// Checks a whole replay before anything plays, so a bad line never leaves it half-played.
int ReadReplay(const std::string& text, const std::string& name, engine::ReplayFile& file,
               rollick::ReplayStart& start) {
    std::vector<engine::ReplayError> errors;
    auto parsed = engine::ReplayFile::Parse(text, errors);
    if (!parsed) {
        constexpr std::size_t SHOWN = 10;
        for (std::size_t i = 0; i < errors.size() && i < SHOWN; ++i)
            std::fprintf(stderr, "rollick: %s: %s\n", name.c_str(), errors[i].ToString().c_str());
        if (errors.size() > SHOWN) std::fprintf(stderr, "rollick: ... and %zu more\n", errors.size() - SHOWN);
        return 2;
    }
    std::string error;
    if (!rollick::ReplayStart::Read(*parsed, start, error)) return Fail(name + ": " + error);
    file = std::move(*parsed);
    return -1;
}

int LoadReplay(const std::string& path, engine::ReplayFile& file, rollick::ReplayStart& start) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail("cannot read replay " + path + ": " + ec.message());
    if (size > MAX_REPLAY_BYTES) return Fail("replay " + path + " is larger than " + std::to_string(MAX_REPLAY_BYTES >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return Fail("cannot read replay " + path);
    return ReadReplay(text.str(), path, file, start);
}

// The data folder a run keeps the player's data in: a replay's own (the given one or a fresh
// temporary one, removed at exit), else the player's.
class DataFolder {
  public:
    ~DataFolder() {
        std::error_code ec;
        if (!temporary_.empty()) std::filesystem::remove_all(temporary_, ec);
    }
    bool Resolve(const Options& options, std::string& error) {
        if ((!options.replay.empty() || options.soak >= 0) && options.dataDir.empty()) {
            if (!engine::MakeTemporaryDir("rollick-replay", path_, error)) return false;
            temporary_ = path_;
            return true;
        }
        return engine::ResolveDataDir(options.dataDir, path_, error);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string temporary_;
};

// A replay starts from the profile its recording started from. A data folder that already holds a
// profile is played against as it is: it may be the player's, and it is theirs to lose.
void SeedStore(engine::KeyValueStore& store, const rollick::ReplayStart& start) {
    if (store.Size() == 0) {
        for (const auto& [key, value] : start.store) store.Set(key, value);
        return;
    }
    std::map<std::string, std::string, std::less<>> recorded(start.store.begin(), start.store.end());
    if (recorded != store.Entries())
        engine::Log::Warning("the data folder holds another profile than the replay started from; the run may go "
                             "its own way");
}

// The game time each frame steps, and whether a window holds it to the real clock.
void PlanClock(const Options& options, const std::optional<rollick::ReplayStart>& replay, bool pictures,
               rollick::RunPlan& plan) {
    if (replay) {
        plan.delta = 1.0f / static_cast<float>(replay->fps);
        plan.pace = !options.headless;
    } else if (options.headless) {
        // A fixed clock keeps headless runs identical from one run to the next; a bot without pictures
        // steps one physics step per frame, as fast as it can.
        plan.delta = options.bot && !pictures ? engine::Time::FIXED_DELTA : FIXED_FRAME;
    } else if (!options.record.empty() || !options.screenshot.empty()) {
        // A recording steps the same game time every frame, so its replay can.
        plan.delta = FIXED_FRAME;
        plan.pace = !options.record.empty();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = rollick::ParseCommandLine(argc, argv, options); code >= 0) return code;
    engine::Log::SetVerbose(options.verbose);
    // Keeps no player data: the measurement runs over an in-memory profile.
    if (options.measureFeel) return game::RunBallFeelMeasurement();
    if (options.demo == "level") {
        if (!options.headless || options.screenshot.empty())
            return Fail("--demo level needs --headless and --screenshot FILE");
        return rollick::RunLevelDemo(options.screenshot, options.frames);
    }

    engine::ReplayFile replayFile;
    std::optional<rollick::ReplayStart> replay;
    if (!options.replay.empty()) {
        replay.emplace();
        if (int code = LoadReplay(options.replay, replayFile, *replay); code >= 0) return code;
    } else if (options.soak >= 0) {
        // Seeded random input, played as a replay: through the same input path as a player's.
        replay.emplace();
        const std::string text = rollick::MakeSoakReplay(static_cast<unsigned>(options.soak), options.level,
                                                         options.map, options.frames);
        if (int code = ReadReplay(text, "the soak's input", replayFile, *replay); code >= 0) return code;
    }
    std::unique_ptr<engine::SoakWatch> soak;
    std::ofstream recordFile;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) return Fail("cannot write the recording " + options.record);
    }

    const bool playing = options.demo.empty();
    std::string error;
    // Before the player's data is opened: under a pass phrase the settings did not ask for, it would be
    // written with another key.
    if (!engine::Resources::Default().CheckRoot(error)) return Fail(error);
    game::ProfileSetting profile;
    if (playing && !game::SystemSettingInstaller::LoadProfileSetting(profile, error)) return Fail(error);
    // Settings the installers could not read would leave levels that cannot be won.
    if (playing && !game::CheckSettingsFiles(error)) return FailLines(error);
    DataFolder data;
    if (!data.Resolve(options, error)) return Fail(error);
    // A machine player, a replay and a soak start from the shipped preferences (a replay's keys mean
    // what they meant when it was made) and keep none, unless a folder is named for them.
    std::string configDir;
    const bool ownPreferences = (options.bot || replay) && options.configDir.empty();
    if (playing && !ownPreferences && !engine::ResolveConfigDir(options.configDir, configDir, error))
        return Fail(error);
    const std::string testMap = replay ? replay->map : options.map;
    const int startLevel = replay ? replay->level : options.level;
    const bool bot = options.bot;
    const bool oneLevel = bot || (replay && replay->oneLevel);
    // The bot, and a test map without a data folder asked for, play over a profile of their own.
    const bool ownProfile = bot || (!options.map.empty() && options.dataDir.empty());

    int code = 0;
    {
        // Systems that the runtime reports to while it tears down are declared before it.
        engine::PlatformServices platform(options.headless, !replay);
        engine::AnimationSystem animation;
        engine::UiSystem ui;
        engine::SpriteLibrary sprites;
        game::PreferencesService preferences(configDir);
        engine::KeyValueStore ownStore;
        engine::KeyValueStore& store = ownProfile ? ownStore : engine::KeyValueStore::OpenDefault(data.path());
        if (replay) SeedStore(store, *replay);
        // What the recording starts from, before anything can change it.
        rollick::ReplayStart recording;
        if (!options.record.empty()) recording.store.assign(store.Entries().begin(), store.Entries().end());
        if (playing) {
            game::PlayerPrefsHelper::SetStore(&store);
            game::GameStatic::ResetForNewProcess();
            game::AddHudSprites(sprites);
            game::EconomyArt::AddSprites(sprites);
            game::UIProgressLevel::AddSprites(sprites);
            // Only boss levels and the level map's portraits show the boss's art.
            sprites.Defer("bossbar/", game::UIBossHeart::AddSprites);
            sprites.Defer("avatarboss/", game::UIBossHeart::AddSprites);
        }
        engine::Runtime runtime;
        std::unique_ptr<engine::StoreFlusher> flusher;
        if (!ownProfile) flusher = std::make_unique<engine::StoreFlusher>(runtime, store);
        platform.Attach(runtime);
        // The platform outlives the runtime, so the container only borrows it (hits vibrate through it).
        runtime.projectContainer().BindInstance(
            std::shared_ptr<engine::DeviceServices>(&platform.device(), [](engine::DeviceServices*) {}));
        preferences.AttachInput(&platform.input().keys());
        runtime.projectContainer().BindInstance(preferences.comfort());
        runtime.projectContainer().BindInstance(
            std::shared_ptr<game::PreferencesService>(&preferences, [](game::PreferencesService*) {}));
        engine::UiInputBridge bridge(platform.input(), ui.events(), !replay);
        runtime.AddSystem(bridge);
        runtime.AddSystem(ui);
        runtime.AddSystem(animation);
        engine::PhysicsWorld physics(runtime, game::BallPrefab::PhysicsSettings());
        engine::CameraSystem cameras(runtime);
        engine::RenderSystem render(runtime);
        engine::UiRenderPainter painter(render, sprites);
        ui.SetPainter(&painter);
        engine::Text::SetMeasurer([&painter](std::string_view text, float size) { return painter.MeasureText(text, size); });
        render.clearColor = {135 / 255.0f, 206 / 255.0f, 235 / 255.0f, 1};  // sky blue until a scene has cameras
        const bool pictures = !options.headless || !options.screenshot.empty();
        std::unique_ptr<game::LevelSession> session;
        if (playing) {
            game::GameplayScene::ConfigureSortingLayers(render);
            // Analytics and reminders keep files only with a player's own data (a machine player's run
            // writes none).
            if (!ownProfile)
                runtime.projectContainer().BindInstance(std::make_shared<game::DataFolder>(game::DataFolder{data.path()}));
            game::InstallGame(runtime);
            game::GameplayScene::Options scene;
            // The machine player presses the on-screen controls' keys, as a player does.
            scene.hud = true;
            scene.scenery = pictures;
            game::MenuScenes::Install(runtime, scene);
            // The menus' art waits for the first menu: a run straight into a level may never show it.
            if (pictures)
                sprites.Defer(
                    "menu/",
                    [balls =
                         runtime.projectContainer().TryResolve<game::BallSpineInstaller::BallSpineData>()](
                        engine::SpriteLibrary& library) { game::MenuArt::AddSprites(library, balls); });
            if (pictures) sprites.Defer("screen/", game::ScreenArt::AddSprites);
        } else {
            RegisterScenes(runtime);
        }
        runtime.StartProject();
        std::unique_ptr<rollick::RenderDemo> demo;
        std::unique_ptr<rollick::UiDemo> uiDemo;
        std::unique_ptr<rollick::BallDemo> ballDemo;
        std::unique_ptr<game::LevelReplayProbe> probe;
        rollick::RunPlan plan;
        plan.frames = options.frames;
        if (!options.screenshot.empty()) {
            plan.shots = options.screenshotAt;
            if (options.screenshotAt.empty()) plan.lastShot = options.screenshot;
            plan.shotPath = [&options](long frame) { return rollick::ScreenshotPath(options, frame); };
        }
        PlanClock(options, replay, pictures, plan);
        if (!ownProfile)
            plan.notice = [&store] { return store.saveFailure().empty() ? "" : "progress cannot be saved"; };
        plan.renderer = options.renderer;
        plan.windowOpened = [&preferences](engine::Window& window) {
            using game::WindowMode;
            preferences.SetWindowHook(
                [&window](WindowMode mode) { window.SetFullscreen(mode == WindowMode::Fullscreen); });
            window.SetFullscreenListener([&preferences](bool fullscreen) {
                preferences.SetWindowMode(fullscreen ? WindowMode::Fullscreen : WindowMode::Window);
            });
        };
        if (playing) {
            // A player's game goes through the menus; a test map, a recording and a replay play level after
            // level without them.
            const bool menus = !oneLevel && testMap.empty() && !replay && options.record.empty();
            session = std::make_unique<game::LevelSession>(runtime,
                                                           game::LevelSession::Options{bot, oneLevel, testMap, menus});
            if (menus && startLevel <= 0) {
                session->StartAtSplash();
            } else if (!session->Start(startLevel)) {
                if (testMap.empty())
                    std::fprintf(stderr, "rollick: level %d has no map yet\n", startLevel);
                else
                    std::fprintf(stderr, "rollick: map %s is not built\n", testMap.c_str());
                code = EXIT_NO_MAP;
            }
            probe = std::make_unique<game::LevelReplayProbe>(runtime, *session);
            if (oneLevel)
                plan.stopBefore = [&session] { return session->outcome().ended || session->LevelSeconds() > BOT_TIME_LIMIT; };
        } else {
            runtime.scenes().LoadSceneNow("Empty");
            if (options.demo == "render") demo = rollick::BuildRenderDemo(runtime, render);
            if (options.demo == "ui") uiDemo = rollick::BuildUiDemo(runtime, sprites);
            if (options.demo == "ball") ballDemo = rollick::BuildBallDemo(runtime, render);
        }
        const int level = game::GameStatic::CUR_LEVEL;

        std::unique_ptr<engine::InputRecorder> recorder;
        if (!options.record.empty()) {
            recording.build = rollick::BuildName();
            recording.fps = static_cast<int>(std::lround(1.0 / plan.delta));
            recording.level = level;
            recording.map = testMap;
            recording.oneLevel = oneLevel;
            recorder = std::make_unique<engine::InputRecorder>(platform.input(), recordFile, recording.ToSettings(),
                                                               probe.get());
            plan.afterFrame = [&recorder, &runtime] {
                recorder->AfterFrame(runtime.time());
                return true;
            };
        }
        std::unique_ptr<engine::ReplayPlayer> player;
        if (replay) {
            player = std::make_unique<engine::ReplayPlayer>(platform.input(), replayFile, probe.get());
            // A recorded end is where the replay stops; without one a one-level replay plays on to the
            // level's end, any other to its last input.
            if (plan.frames < 0 && (replayFile.end || !oneLevel)) plan.frames = replayFile.LastFrame();
            plan.afterFrame = [&player, &runtime, &soak, &session] {
                player->AfterFrame(runtime.time());
                if (soak && !soak->AfterFrame(runtime, session->level())) return false;
                return !player->diverged();
            };
        }

        // Its watchdog times frames from the first one on.
        if (options.soak >= 0) soak = std::make_unique<engine::SoakWatch>(EXIT_SOAK);
        engine::Clock wall;
        rollick::RunResult run;
        if (code == 0) {
            run = options.headless ? rollick::RunHeadless(runtime, render, plan)
                                   : rollick::RunWindowed(runtime, render, plan);
            code = run.code;
            preferences.SetWindowHook(nullptr);
        }
        const double wallSeconds = wall.Lap();
        if (recorder) {
            recorder->Finish(runtime.time());
            if (!recorder->ok()) {
                code = Fail("cannot write the recording " + options.record);
            } else {
                std::printf("recorded %ld frames, %lld inputs and %lld checks to %s\n", run.frames,
                            recorder->inputs(), recorder->checks(), options.record.c_str());
            }
        }
        if (player && code == 0) {
            // A run the player ended, or that reached the frames asked for, ended where it was told to.
            if (!run.quit && options.frames < 0) player->Finish(run.frames);
            if (player->diverged()) {
                std::string note = player->divergence();
                const std::string build = rollick::BuildName();
                if (!replay->build.empty() && replay->build != build)
                    note += " (recorded on build " + replay->build + ", this is " + build + ")";
                Fail("the replay went its own way at " + note);
                code = EXIT_DIVERGED;
            } else if (soak) {
                std::printf("%s\n", soak->Summary().c_str());
                if (!soak->finding().empty()) {
                    Fail("soak: " + soak->finding());
                    code = EXIT_SOAK;
                }
            } else if (!oneLevel) {
                std::printf("replay: %ld frames played, %d checks agreed\n", run.frames, player->checksAgreed());
            }
        }
        if (oneLevel && code == 0) {
            PrintOutcome(*session, level, wallSeconds);
            code = session->outcome().ended && session->outcome().won ? 0 : EXIT_LOST;
        }
        recorder.reset();
        player.reset();
        runtime.DestroyAllObjects();
        probe.reset();
        session.reset();
        engine::Text::SetMeasurer(nullptr);
        ui.SetPainter(nullptr);
        if (!ownProfile && !store.Save() && options.headless && code == 0) code = EXIT_UNSAVED;
        if (playing) game::PlayerPrefsHelper::SetStore(nullptr);
    }
    engine::Window::QuitPlatform();
    return code;
}
