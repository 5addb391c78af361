#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"

namespace {

constexpr const char* USAGE =
    "Usage: rollick [options]\n"
    "\n"
    "Rollick, a side-scrolling physics platformer: steer the ball to the finish gate.\n"
    "\n"
    "Options:\n"
    "  --help             show this text and exit\n"
    "  --headless         run without a window or audio device (needs --frames)\n"
    "  --frames N         run N frames, then exit\n"
    "  --data-dir DIR     keep the player's data in DIR (default: $XDG_DATA_HOME/rollick,\n"
    "                     or ROLLICK_DATA_DIR when set)\n"
    "  --verbose          log informational messages too\n"
    "\n"
    "Keys: Escape quits, F11 toggles fullscreen.\n";

struct Options {
    bool headless = false;
    bool verbose = false;
    long frames = -1;
    std::string dataDir;
};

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
        auto value = [&](std::string_view flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames") {
            const char* v = value(arg);
            if (!v || !ParseCount(v, options.frames)) return Fail("--frames needs a whole number of frames");
        } else if (arg == "--data-dir") {
            const char* v = value(arg);
            if (!v || !*v) return Fail("--data-dir needs a folder");
            options.dataDir = v;
        } else {
            return Fail("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    if (options.headless && options.frames < 0) return Fail("--headless needs --frames N");
    return -1;
}

void RegisterScenes(engine::Runtime& runtime) {
    runtime.scenes().Register({"Empty", "", nullptr});
}

int RunHeadless(engine::Runtime& runtime, long frames) {
    // A fixed 60 Hz clock keeps headless runs identical from one run to the next.
    for (long i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
    return 0;
}

int RunWindowed(engine::Runtime& runtime, long frames) {
    engine::Window window;
    std::string error;
    if (!window.Open("Rollick", 1280, 720, error)) {
        std::fprintf(stderr, "rollick: %s; run with --headless, or under Xvfb (xvfb-run rollick)\n", error.c_str());
        return 1;
    }
    engine::Clock clock;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (window.PollEvents().quitRequested) break;
        runtime.Frame(static_cast<float>(clock.Lap()));
        window.Clear(135, 206, 235);
        window.Present();
    }
    window.Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = Parse(argc, argv, options); code >= 0) return code;
    engine::Log::SetVerbose(options.verbose);

    std::string dataDir, error;
    if (!engine::ResolveDataDir(options.dataDir, dataDir, error)) return Fail(error);

    engine::Runtime runtime;
    RegisterScenes(runtime);
    runtime.StartProject();
    runtime.scenes().LoadSceneNow("Empty");
    return options.headless ? RunHeadless(runtime, options.frames) : RunWindowed(runtime, options.frames);
}
