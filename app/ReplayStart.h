#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/replay/InputRecorder.h"

namespace engine {
struct ReplayFile;
}

namespace rollick {

// Where a Rollick replay starts, as its header settings say (docs/replays.md): the build that made it,
// the frame rate of its game clock, the level or test map, whether it stops at the first level end,
// and the stored profile it started from.
struct ReplayStart {
    // A frame never lasts longer than a physics step, so each frame of the replay is one pass of the
    // frame loop (longer ones are lived in slices, each counted as a frame).
    static constexpr int MIN_FPS = 50;
    static constexpr int MAX_FPS = 1000;

    std::string build;  // empty when not known (a replay written by hand)
    int fps = 60;
    int level = 0;    // 0 with a map: level 1
    std::string map;  // a test map, or empty for the catalogue
    bool oneLevel = false;
    std::vector<std::pair<std::string, std::string>> store;

    engine::InputRecorder::Settings ToSettings() const;
    // False with "line N: ..." when a setting is missing, unknown or does not make sense.
    static bool Read(const engine::ReplayFile& file, ReplayStart& out, std::string& error);

    // Store keys and values go into a line with every byte that is not plain printable text as %XX.
    static std::string Escape(const std::string& text);
    static bool Unescape(const std::string& text, std::string& out);
};

// The name of this build of the game: its source's commit, "-dirty" when it had changes.
const char* BuildName();

}  // namespace rollick
