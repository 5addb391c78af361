#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/BallDemo.h"
#include "app/LevelDemo.h"
#include "app/RenderDemo.h"
#include "app/UiDemo.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFlusher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Time.h"
#include "game/scenes/BallFeel.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/ProfileSetting.h"
#include "game/scenes/Installers.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/HudArt.h"

namespace {

constexpr const char* USAGE =
    "Usage: rollick [options]\n"
    "\n"
    "Rollick, a side-scrolling physics platformer: steer the ball to the finish gate.\n"
    "\n"
    "Options:\n"
    "  --help             show this text and exit\n"
    "  --headless         run without a window or audio device (needs --frames, or --bot)\n"
    "  --level N          start on level N (1-160) instead of the highest unlocked one; a level\n"
    "                     that has no map yet is refused\n"
    "  --bot              a machine plays the level; prints the outcome and exits (0 on a win,\n"
    "                     1 on a loss); keeps no player data\n"
    "  --frames N         run N frames, then exit\n"
    "  --screenshot FILE  at the end of the run write the last frame to FILE as a PNG (1920x1080):\n"
    "                     after frame N, or as the level ended when --bot finishes it sooner; works\n"
    "                     in --headless mode too (drawn off-screen); frames then step at exactly 60 Hz\n"
    "  --demo NAME        show a demo instead of the game (NAME: render, ui, ball, or level, which\n"
    "                     needs --headless --screenshot FILE: the ball on a test level with its controls)\n"
    "  --data-dir DIR     keep the player's data in DIR (default: $XDG_DATA_HOME/rollick,\n"
    "                     or ROLLICK_DATA_DIR when set)\n"
    "  --verbose          log informational messages too\n"
    "  --renderer NAME    draw the window with SDL's software or accelerated renderer (default: the\n"
    "                     accelerated one, unless it is a software rasteriser such as llvmpipe)\n"
    "  --ads MODE         how the sponsor break (rewarded videos) behaves: always, never, fail-loads:N,\n"
    "                     fail-show, paid-only or flaky:SEED (default: the setting, never)\n"
    "  --measure-feel     with --headless: measure the ball's feel on flat ground, print it, exit\n"
    "\n"
    "Keys: Escape quits, F11 toggles fullscreen.\n"
    "\n"
    "Exit codes: 0 done (or the bot won), 1 the bot lost, 2 a wrong option or the game could not\n"
    "run (no display, a screenshot not written), 3 the level has no map yet.\n";

constexpr float FIXED_FRAME = 1.0f / 60.0f;

struct Options {
    bool headless = false;
    bool verbose = false;
    long frames = -1;
    std::string dataDir;
    std::string screenshot;
    std::string demo;
    bool measureFeel = false;
    int level = 0;
    bool bot = false;
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;
};

// Exit codes besides 0: a bot's lost level, a refused command line or failure, a level with no map.
constexpr int EXIT_LOST = 1;
constexpr int EXIT_NO_MAP = 3;

// A bot that has not finished a level in this much level time has lost it.
constexpr double BOT_TIME_LIMIT = 300;

int Fail(const std::string& message) {
    std::fprintf(stderr, "rollick: %s\n", message.c_str());
    return 2;
}

bool ParseCount(std::string_view text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string copy(text);
    long value = std::strtol(copy.c_str(), &end, 10);
    if (*end != '\0' || value < 0) return false;
    out = value;
    return true;
}

// Returns -1 to go on, otherwise the exit code.
int Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--measure-feel") {
            options.measureFeel = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--level") {
            const char* v = value();
            long level = 0;
            if (!v || !ParseCount(v, level) || level < 1 || level > 160)
                return Fail("--level needs a level number from 1 to 160");
            options.level = static_cast<int>(level);
        } else if (arg == "--renderer") {
            const std::string_view name = i + 1 < argc ? argv[++i] : "";
            if (name == "software")
                options.renderer = engine::RendererChoice::Software;
            else if (name == "accelerated")
                options.renderer = engine::RendererChoice::Accelerated;
            else
                return Fail("--renderer needs software or accelerated");
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v || !ParseCount(v, options.frames)) return Fail("--frames needs a whole number of frames");
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return Fail("--data-dir needs a folder");
            options.dataDir = v;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return Fail("--screenshot needs a file name");
            options.screenshot = v;
        } else if (arg == "--ads") {
            const char* v = value();
            if (!v || !game::SponsorBreakAds::ParseMode(v))
                return Fail("--ads needs a mode: always, never, fail-loads:N, fail-show, paid-only or flaky:SEED");
            game::SponsorBreakAds::modeOverride = v;
        } else if (arg == "--demo") {
            const char* v = value();
            const std::string_view name = v ? v : "";
            if (name != "render" && name != "ui" && name != "ball" && name != "level")
                return Fail("--demo needs a demo name (render, ui, ball or level)");
            options.demo = v;
        } else {
            return Fail("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    if (!options.screenshot.empty() && options.frames < 0) return Fail("--screenshot needs --frames N");
    if (options.measureFeel && !options.headless) return Fail("--measure-feel needs --headless");
    if (options.headless && options.frames < 0 && !options.measureFeel && !options.bot)
        return Fail("--headless needs --frames N (or --bot)");
    if (options.bot && !options.demo.empty()) return Fail("--bot plays the game, not a demo");
    return -1;
}

void RegisterScenes(engine::Runtime& runtime) {
    runtime.scenes().Register({"Empty", "", nullptr});
}

int WriteScreenshot(engine::RenderBackend& backend, const std::string& path) {
    engine::PixelImage frame;
    std::string error;
    if (!backend.ReadPixels(frame, error) || !engine::SavePng(frame, path, error))
        return Fail("screenshot: " + error);
    engine::Log::Info("screenshot written to " + path);
    return 0;
}

// Stops the loop early: the bot's level has ended, or it has run out of time.
using StopCheck = std::function<bool()>;

int RunHeadless(engine::Runtime& runtime, engine::RenderSystem& render, const Options& options,
                const StopCheck& stop) {
    std::unique_ptr<engine::SdlRenderBackend> backend;
    if (!options.screenshot.empty()) {
        std::string error;
        backend = engine::SdlRenderBackend::Offscreen(engine::Window::VIRTUAL_WIDTH,
                                                      engine::Window::VIRTUAL_HEIGHT, error);
        if (!backend) return Fail(error);
    }
    // A fixed clock keeps headless runs identical from one run to the next; a bot without pictures
    // steps one physics step per frame, as fast as it can.
    const float delta = options.bot && !backend ? engine::Time::FIXED_DELTA : FIXED_FRAME;
    bool drawn = false;
    for (long i = 0; options.frames < 0 || i < options.frames; ++i) {
        if (stop && stop()) break;
        // Only the picture of the last frame is kept, so only that frame is drawn.
        if (backend && i + 1 == options.frames) {
            render.SetBackend(backend.get());
            drawn = true;
        }
        runtime.Frame(delta);
    }
    // A run that ended before its last frame (the bot's level is over) is pictured as it ended.
    if (backend && !drawn) {
        render.SetBackend(backend.get());
        render.Render(runtime);
    }
    int code = backend ? WriteScreenshot(*backend, options.screenshot) : 0;
    render.SetBackend(nullptr);
    return code;
}

int RunWindowed(engine::Runtime& runtime, engine::RenderSystem& render, const Options& options,
                const StopCheck& stop) {
    engine::Window window;
    std::string error;
    if (!window.Open("Rollick", 1280, 720, error, options.renderer)) {
        std::fprintf(stderr, "rollick: %s; run with --headless, or under Xvfb (xvfb-run rollick)\n",
                     error.c_str());
        return 2;
    }
    // A picture of the window keeps the virtual size; otherwise frames are drawn at the window's own.
    auto backend =
        options.screenshot.empty()
            ? engine::SdlRenderBackend::ForWindow(window.nativeRenderer(), engine::Window::VIRTUAL_WIDTH,
                                                  engine::Window::VIRTUAL_HEIGHT, error)
            : engine::SdlRenderBackend::ForWindowAtSize(window.nativeRenderer(),
                                                        engine::Window::VIRTUAL_WIDTH,
                                                        engine::Window::VIRTUAL_HEIGHT, error);
    if (!backend) return Fail(error);
    // The window's back end draws every frame of the run: art it holds needs no second copy.
    backend->SetReleaseUploadedPixels(true);
    engine::Log::Info("rendering with SDL driver '" + backend->driverName() + "'");
    render.SetBackend(backend.get());
    engine::Clock clock;
    bool fixedClock = !options.screenshot.empty();
    long frame = 0;
    // Frame statistics from the first picture on, for tools/measure-run.
    std::optional<engine::Clock> sinceFirst;
    std::clock_t cpuAtFirst = 0;
    for (; options.frames < 0 || frame < options.frames; ++frame) {
        if (window.PollEvents().quitRequested) break;
        if (stop && stop()) break;
        float delta = static_cast<float>(clock.Lap());
        runtime.Frame(fixedClock ? FIXED_FRAME : delta);
        if (frame == 0) {
            engine::Log::Info("first picture shown");
            sinceFirst.emplace();
            cpuAtFirst = std::clock();
        }
    }
    if (sinceFirst && frame > 1) {
        const double seconds = sinceFirst->Lap();
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuAtFirst) / CLOCKS_PER_SEC;
        char line[160];
        std::snprintf(line, sizeof line,
                      "frames after the first: %ld in %.3f s, %.1f fps, %.2f ms of CPU per frame", frame - 1,
                      seconds, static_cast<double>(frame - 1) / seconds,
                      cpuMs / static_cast<double>(frame - 1));
        engine::Log::Info(line);
    }
    int code = 0;
    if (!options.screenshot.empty()) code = WriteScreenshot(*backend, options.screenshot);
    render.SetBackend(nullptr);
    backend.reset();
    window.Close();
    return code;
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = Parse(argc, argv, options); code >= 0) return code;
    engine::Log::SetVerbose(options.verbose);
    // Keeps no player data: the measurement runs over an in-memory profile.
    if (options.measureFeel) return game::RunBallFeelMeasurement();
    if (options.demo == "level") {
        if (!options.headless || options.screenshot.empty())
            return Fail("--demo level needs --headless and --screenshot FILE");
        return rollick::RunLevelDemo(options.screenshot, options.frames);
    }

    const bool playing = options.demo.empty();
    std::string dataDir, error;
    // Before the player's data is opened: under a pass phrase the settings did not ask for, it would be
    // written with another key.
    game::ProfileSetting profile;
    if (playing && !game::SystemSettingInstaller::LoadProfileSetting(profile, error)) return Fail(error);
    if (!engine::ResolveDataDir(options.dataDir, dataDir, error)) return Fail(error);

    int code = 0;
    {
        // Systems that the runtime reports to while it tears down are declared before it.
        engine::PlatformServices platform(options.headless);
        engine::AnimationSystem animation;
        engine::UiSystem ui;
        engine::SpriteLibrary sprites;
        // The bot plays over a profile of its own, so it never touches the player's.
        engine::KeyValueStore botStore;
        engine::KeyValueStore& store = options.bot ? botStore : engine::KeyValueStore::OpenDefault(dataDir);
        if (playing) {
            game::PlayerPrefsHelper::SetStore(&store);
            game::GameStatic::ResetForNewProcess();
            game::AddHudSprites(sprites);
        }
        engine::Runtime runtime;
        std::unique_ptr<engine::StoreFlusher> flusher;
        if (!options.bot) flusher = std::make_unique<engine::StoreFlusher>(runtime, store);
        platform.Attach(runtime);
        engine::UiInputBridge bridge(platform.input(), ui.events());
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
        std::unique_ptr<game::LevelSession> session;
        if (playing) {
            game::GameplayScene::ConfigureSortingLayers(render);
            game::InstallGame(runtime);
            game::GameplayScene::Options scene;
            scene.hud = !options.bot;
            scene.scenery = !options.headless || !options.screenshot.empty();
            game::GameplayScene::Install(runtime, scene);
        } else {
            RegisterScenes(runtime);
        }
        runtime.StartProject();
        std::unique_ptr<rollick::RenderDemo> demo;
        std::unique_ptr<rollick::UiDemo> uiDemo;
        std::unique_ptr<rollick::BallDemo> ballDemo;
        StopCheck stop;
        if (playing) {
            session = std::make_unique<game::LevelSession>(runtime, options.bot);
            if (!session->Start(options.level)) {
                std::fprintf(stderr, "rollick: level %d has no map yet\n", options.level);
                code = EXIT_NO_MAP;
            }
            if (options.bot)
                stop = [&session] { return session->outcome().ended || session->LevelSeconds() > BOT_TIME_LIMIT; };
        } else {
            runtime.scenes().LoadSceneNow("Empty");
            if (options.demo == "render") demo = rollick::BuildRenderDemo(runtime, render);
            if (options.demo == "ui") uiDemo = rollick::BuildUiDemo(runtime, sprites);
            if (options.demo == "ball") ballDemo = rollick::BuildBallDemo(runtime, render);
        }
        const int level = game::GameStatic::CUR_LEVEL;
        engine::Clock wall;
        if (code == 0)
            code = options.headless ? RunHeadless(runtime, render, options, stop)
                                    : RunWindowed(runtime, render, options, stop);
        if (options.bot && code == 0) {
            PrintOutcome(*session, level, wall.Lap());
            code = session->outcome().ended && session->outcome().won ? 0 : EXIT_LOST;
        }
        runtime.DestroyAllObjects();
        session.reset();
        engine::Text::SetMeasurer(nullptr);
        ui.SetPainter(nullptr);
        if (!options.bot) store.Save();
        if (playing) game::PlayerPrefsHelper::SetStore(nullptr);
    }
    engine::Window::QuitPlatform();
    return code;
}
