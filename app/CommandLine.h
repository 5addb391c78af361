#pragma once

#include <string>
#include <vector>

#include "engine/platform/Window.h"

namespace rollick {

// What the command line asks for, checked for sense before anything starts.
struct Options {
    bool headless = false;
    bool verbose = false;
    long frames = -1;
    std::string dataDir;
    std::string configDir;
    // A file, or with screenshotAt the prefix of one file per listed frame.
    std::string screenshot;
    std::vector<long> screenshotAt;  // ascending, no repeats
    std::string demo;
    bool measureFeel = false;
    int level = 0;
    std::string map;
    bool bot = false;
    std::string record;
    std::string replay;
    long soak = -1;  // the seed of a soak's random input, or -1
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;
};

// The highest frame number a run, a replay or a screenshot may name.
constexpr long MAX_FRAME = 1'000'000'000;

// Returns -1 to go on, otherwise the exit code: 0 after --help, 2 after an error (already printed).
int ParseCommandLine(int argc, char** argv, Options& options);

// Prints "rollick: <message>" to standard error and returns 2.
int Fail(const std::string& message);

// The file the screenshot of `frame` goes to: the --screenshot file itself, or with --screenshot-at
// the prefix (less a ".png" ending) and "-<frame>.png".
std::string ScreenshotPath(const Options& options, long frame);

}  // namespace rollick
