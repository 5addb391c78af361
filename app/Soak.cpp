#include "app/Soak.h"

#include <algorithm>
#include <random>

#include "engine/platform/Window.h"

namespace rollick {

namespace {

constexpr const char* CONTROLS[] = {"Left", "Right", "Jump", "Pause", "Back"};
constexpr int CONTROL_COUNT = 5;
// Mouse and two fingers.
constexpr int POINTERS = 3;

struct Generator {
    std::mt19937 random;
    std::string text;
    bool held[CONTROL_COUNT] = {};
    bool down[POINTERS] = {};
    static constexpr long NEVER = 1L << 60;
    long backAt = NEVER;

    void BackSoon(long frame) { backAt = std::min(backAt, frame + 30 + Below(150)); }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    std::string Point() {
        // Now and then just off the screen: a pointer there touches nothing, and must not break anything.
        const int x = Below(engine::Window::VIRTUAL_WIDTH + 40) - 20;
        const int y = Below(engine::Window::VIRTUAL_HEIGHT + 40) - 20;
        return std::to_string(x) + " " + std::to_string(y);
    }
    static std::string Finger(int pointer) {
        return pointer == 0 ? "" : " finger " + std::to_string(pointer);
    }

    void Frame(long frame) {
        const std::string at = "frame " + std::to_string(frame) + " ";
        // Right is held most of the time, so a run gets through the level into its traps and revives;
        // Left and Jump come and go. Pause is rare, and Back follows it (and any tap that may have hit
        // the pause button) a little later, so the soak is mostly played, not paused.
        static constexpr int PRESS_ODDS[CONTROL_COUNT] = {40, 6, 10, 700, 2000};
        static constexpr int RELEASE_ODDS[CONTROL_COUNT] = {8, 90, 8, 3, 3};
        for (int c = 0; c < CONTROL_COUNT; ++c) {
            const bool backDue = c == 4 && !held[c] && frame >= backAt;
            if (!backDue && Below(held[c] ? RELEASE_ODDS[c] : PRESS_ODDS[c]) != 0) continue;
            text +=
                at + (held[c] ? "release " : "press ") + CONTROLS[c] + (Below(3) == 0 ? " pad" : "") + "\n";
            held[c] = !held[c];
            if (c == 3 && held[c]) BackSoon(frame);
            if (c == 4 && held[c]) backAt = NEVER;
        }
        for (int p = 0; p < POINTERS; ++p) {
            if (down[p]) {
                const int roll = Below(40);
                if (roll < 4) {
                    text += at + "move " + Point() + Finger(p) + "\n";
                } else if (roll == 4) {
                    text += at + "up " + Point() + Finger(p) + "\n";
                    down[p] = false;
                } else if (roll == 5) {
                    text += at + "cancel" + Finger(p) + "\n";
                    down[p] = false;
                }
            } else if (Below(90) == 0) {
                BackSoon(frame);
                if (Below(2) == 0) {
                    text += at + "tap " + Point() + Finger(p) + "\n";
                } else {
                    text += at + "down " + Point() + Finger(p) + "\n";
                    down[p] = true;
                }
            }
        }
    }
};

}  // namespace

std::string MakeSoakReplay(unsigned seed, int level, const std::string& map, long frames) {
    Generator generator;
    generator.random.seed(seed);
    std::string& text = generator.text;
    text = "rollick-replay 1\n# seeded random input, seed " + std::to_string(seed) + "\nfps 60\n";
    text += "level " + std::to_string(level > 0 ? level : 1) + "\n";
    if (!map.empty()) text += "map " + map + "\n";
    for (long frame = 1; frame <= frames; ++frame) generator.Frame(frame);
    return text;
}

}  // namespace rollick
