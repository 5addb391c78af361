#include "app/Soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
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
    static std::string Finger(int pointer) { return pointer == 0 ? "" : " finger " + std::to_string(pointer); }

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
            text += at + (held[c] ? "release " : "press ") + CONTROLS[c] + (Below(3) == 0 ? " pad" : "") + "\n";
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

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first object under `object` whose world position is not finite, or null.
const engine::GameObject* NotFinite(const engine::GameObject& object, std::size_t& count) {
    ++count;
    if (!Finite(object.transform().position())) return &object;
    for (const auto& child : object.children())
        if (const engine::GameObject* found = NotFinite(*child, count)) return found;
    return nullptr;
}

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

SoakWatch::SoakWatch() {
    watchdog_ = std::thread([this] {
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = finished_;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count() >
                       HANG_SECONDS) {
                std::fprintf(stderr, "rollick: soak: frame %ld has not finished in %.0f s: a hang\n", now + 1,
                             HANG_SECONDS);
                std::_Exit(6);
            }
        }
    });
}

SoakWatch::~SoakWatch() {
    stop_ = true;
    watchdog_.join();
}

bool SoakWatch::AfterFrame(engine::Runtime& runtime, int level) {
    ++frame_;
    finished_ = frame_;
    if (level != level_) {
        level_ = level;
        firstLow_ = 0;
        lows_ += (lows_.empty() ? "level " : "; level ") + std::to_string(level) + ":";
    }
    std::size_t count = 0;
    for (engine::Scene* scene : {&runtime.activeScene(), &runtime.survivors()}) {
        for (const auto& root : scene->roots()) {
            if (const engine::GameObject* bad = NotFinite(*root, count)) {
                finding_ = "after frame " + std::to_string(frame_) + " the object '" + bad->name() +
                           "' is at a position that is not a number";
                return false;
            }
        }
    }
    fewest_ = fewest_ == 0 || count < fewest_ ? count : fewest_;
    most_ = count > most_ ? count : most_;
    windowLow_ = (frame_ - 1) % WINDOW == 0 || count < windowLow_ ? count : windowLow_;
    if (frame_ % WINDOW != 0) return true;
    lows_ += (lows_.back() == ':' ? " " : ", ") + std::to_string(windowLow_);
    if (firstLow_ == 0) firstLow_ = windowLow_;
    // A level rebuilt at every revive that kept its old objects would double them within a few deaths.
    if (windowLow_ > firstLow_ + firstLow_ / 2 + 100) {
        finding_ = "the objects keep growing: at least " + std::to_string(windowLow_) + " in frames " +
                   std::to_string(frame_ - WINDOW + 1) + "-" + std::to_string(frame_) + ", against " +
                   std::to_string(firstLow_) + " in the first " + std::to_string(WINDOW);
        return false;
    }
    return true;
}

std::string SoakWatch::Summary() const {
    return "soak: " + std::to_string(frame_) + " frames, objects " + std::to_string(fewest_) + " to " +
           std::to_string(most_) + " (lowest per " + std::to_string(WINDOW) + " frames: " +
           (lows_.empty() ? "-" : lows_) + "), " + (finding_.empty() ? "no findings" : finding_);
}

}  // namespace rollick
