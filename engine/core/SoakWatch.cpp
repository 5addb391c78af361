/*
 * Checks a long run after each frame while a second thread guards against a frame that never ends.
 * AfterFrame counts the objects of the active scene and the survivors, looks for broken positions
 * and compares object counts window by window. It also publishes the frame number through an
 * atomic, which is what the watchdog thread reads to see progress. Everything else AfterFrame
 * writes is left alone by that thread, so no lock is needed.
 */
#include "engine/core/SoakWatch.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first object under `object` whose world position is not finite, or null.
const GameObject* NotFinite(const GameObject& object, std::size_t& count) {
    // The count is added to across calls, so one counter can cover several roots. The walk stops
    // at the first bad object, which leaves the count partial.
    ++count;
    if (!Finite(object.transform().position())) return &object;
    for (const auto& child : object.children())
        if (const GameObject* found = NotFinite(*child, count)) return found;
    return nullptr;
}

}  // namespace

SoakWatch::SoakWatch(int hangExitCode, double hangSeconds)
    : hangExitCode_(hangExitCode), hangSeconds_(hangSeconds) {
    watchdog_ = std::thread([this] {
        // Differs from the initial finished count of 0, so the first pass always starts the clock
        // afresh.
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!stop_) {
            // The poll interval bounds how late a hang is noticed and how long the destructor
            // waits in join: 10 ms for limits under 2 s, otherwise 200 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(hangSeconds_ < 2 ? 10 : 200));
            const long now = finished_;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count() >
                       hangSeconds_) {
                std::fprintf(stderr, "soak: frame %ld has not finished in %g s: a hang\n", now + 1,
                             hangSeconds_);
                // Ends the process without running destructors; a normal teardown would have to
                // wait for the stuck frame.
                std::_Exit(hangExitCode_);
            }
        }
    });
}

SoakWatch::~SoakWatch() {
    stop_ = true;
    watchdog_.join();
}

bool SoakWatch::AfterFrame(Runtime& runtime, int level) {
    ++frame_;
    finished_ = frame_;
    // An entry is opened on each change of level, so returning to an earlier level starts new
    // lows.
    if (levels_.empty() || level != levels_.back().level) levels_.push_back({level});
    std::size_t count = 0;
    for (Scene* scene : {&runtime.activeScene(), &runtime.survivors()}) {
        for (const auto& root : scene->roots()) {
            if (const GameObject* bad = NotFinite(*root, count)) {
                finding_ = "after frame " + std::to_string(frame_) + " the object '" + bad->name() +
                           "' is at a position that is not a number";
                return false;
            }
        }
    }
    fewest_ = fewest_ == 0 || count < fewest_ ? count : fewest_;
    most_ = count > most_ ? count : most_;
    // Restarts on the first frame of a window, such as 1 or 301.
    windowLow_ = (frame_ - 1) % WINDOW == 0 || count < windowLow_ ? count : windowLow_;
    if (frame_ % WINDOW != 0) return true;
    LevelLows& lows = levels_.back();
    if (lows.windows++ == 0) lows.first = windowLow_;
    lows.highest = windowLow_ > lows.highest ? windowLow_ : lows.highest;
    // A level rebuilt at every revive that kept its old objects would double them within a few deaths.
    if (windowLow_ > lows.first + lows.first / 2 + 100) {
        // With a first low of 310 the limit is 310 + 155 + 100 = 565, so a low of 566 is reported.
        // The constant 100 keeps small levels from tripping on a few extra objects.
        finding_ = "the objects keep growing: at least " + std::to_string(windowLow_) + " in frames " +
                   std::to_string(frame_ - WINDOW + 1) + "-" + std::to_string(frame_) + ", against " +
                   std::to_string(lows.first) + " in the first " + std::to_string(WINDOW) + " of level " +
                   std::to_string(lows.level);
        return false;
    }
    return true;
}

std::string SoakWatch::Summary() const {
    std::string lows;
    for (const LevelLows& level : levels_) {
        // A level that has not closed a window has no lows to show.
        if (level.windows == 0) continue;
        lows += (lows.empty() ? "level " : "; level ") + std::to_string(level.level) + " " +
                std::to_string(level.first) + " first, " + std::to_string(level.highest) + " at most in " +
                std::to_string(level.windows);
    }
    return "soak: " + std::to_string(frame_) + " frames, objects " + std::to_string(fewest_) + " to " +
           std::to_string(most_) + " (lowest per " + std::to_string(WINDOW) +
           " frames: " + (lows.empty() ? "-" : lows) + "), " + (finding_.empty() ? "no findings" : finding_);
}

}  // namespace engine
