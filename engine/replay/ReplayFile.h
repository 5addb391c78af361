#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// A recorded run as plain text, one item a line, so a person can write one by hand:
//
//   rollick-replay 1                 the format and its version, always the first line
//   build 0.1.0+abc1234              settings of the run, before the first frame (the game
//   start level 1                      decides which it needs; see docs/replays.md)
//   frame 120 press Right            a control goes down at the start of frame 120 ...
//   frame 180 step 144 release Right   ... or up, after the given number of physics steps
//   frame 200 press Jump pad         pressed on a pad rather than a key (the hints show a pad)
//   frame 300 tap 960 540            the mouse pressed and let go at a point of the 1920x1080 screen
//   frame 300 down 960 540 finger 1  a finger (0-99) or, without one, the mouse: down, move, up
//   frame 301 cancel                 the system took the pointer away
//   frame 60 check ball=0a1b2c3d     the state's sums after frame 60, as the recording saw them
//   end 900                          the run ended after frame 900
//
// Blank lines and lines starting with '#' are skipped. Frames count from 1 and never go back.
struct ReplaySetting {
    std::string name;   // lower-case letters, digits and '-'
    std::string value;  // the rest of the line, may be empty
    int line = 0;
};

struct ReplayInput {
    long long frame = 0;
    std::optional<long long> step;  // physics steps run before it took effect, when recorded
    InputEvent event;
    int line = 0;
};

struct ReplayCheck {
    long long frame = 0;
    std::vector<std::pair<std::string, std::uint32_t>> sums;
    int line = 0;
};

struct ReplayError {
    int line = 0;
    std::string message;
    // "line 7: unknown control 'Rigth' (Left, Right, Jump, Pause, Back)"
    std::string ToString() const;
};

struct ReplayFile {
    static constexpr std::string_view MAGIC = "rollick-replay";
    static constexpr int VERSION = 1;
    static constexpr long long MAX_FRAME = 1'000'000'000;
    static constexpr int MAX_FINGER = 99;
    static constexpr std::size_t MAX_LINE = 1000;
    // Pointer positions are checked only for sense: a pointer off the screen touches nothing.
    static constexpr float MAX_COORDINATE = 100000.0f;

    std::vector<ReplaySetting> settings;
    std::vector<ReplayInput> inputs;
    std::vector<ReplayCheck> checks;
    std::optional<long long> end;

    const ReplaySetting* Find(std::string_view name) const;
    // The last frame anything happens on: its end, else its last input or check (0 when empty).
    long long LastFrame() const;

    // The whole file or nothing: any malformed line refuses it, each with its line number.
    static std::optional<ReplayFile> Parse(std::string_view text, std::vector<ReplayError>& errors);
    std::string ToText() const;

    // The lines a recorder writes, each with its newline.
    static std::string HeaderLine();
    static std::string SettingLine(std::string_view name, std::string_view value);
    static std::string InputLine(long long frame, std::optional<long long> step, const InputEvent& event);
    static std::string CheckLine(long long frame,
                                 const std::vector<std::pair<std::string, std::uint32_t>>& sums);
    static std::string EndLine(long long frame);
    static bool IsName(std::string_view name);
};

}  // namespace engine
