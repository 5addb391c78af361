/*
 * Checks when a routine, a coroutine started on a component, runs and when it stops running. Small
 * routines add words to a shared Trace; a test starts them on the host, steps the runtime with
 * Frame and compares the words gathered since the last Take. The order of those words shows where
 * in a frame each wait resumes. Further tests cover game time against real time, one routine
 * awaiting another, and the ways a routine ends: with its owner, by an exception or by stopping
 * itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/Trace.h"

using namespace engine;
using testing_support::Trace;

namespace {

// Owns the routines under test. Its "late" line marks late update in the trace, so a test can tell
// on which side of it a routine resumed.
class Host : public Component {
public:
    explicit Host(Trace& trace) : trace_(trace) {}
    void LateUpdate() override { trace_.Add("late"); }
    Trace& trace_;
};

Routine Steps(Trace& trace) {
    trace.Add("a");
    co_await NextFrame();
    trace.Add("b");
    co_await EndOfFrame();
    trace.Add("c");
}

Routine GameWait(Trace& trace, double seconds) {
    co_await WaitSeconds(seconds);
    trace.Add("game");
}

Routine RealWait(Trace& trace, double seconds) {
    co_await WaitRealSeconds(seconds);
    trace.Add("real");
}

Routine Child(Trace& trace) {
    trace.Add("child start");
    co_await NextFrame();
    trace.Add("child end");
}

Routine Parent(Trace& trace) {
    trace.Add("parent start");
    co_await Child(trace);
    trace.Add("parent end");
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// Waits a frame before throwing, so the exception comes up inside Frame and not inside
// StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// The member order matters: the initializer of host uses both trace and runtime, so they must be
// declared before it.
struct Fixture {
    Trace trace;
    Runtime runtime;
    Host& host = runtime.CreateObject("Host").AddComponent<Host>(trace);
};

TEST(Routine, RunsToFirstWaitAtOnceThenResumesAfterUpdateAndAtEndOfFrame) {
    Fixture f;
    f.host.StartRoutine(Steps(f.trace));
    EXPECT_EQ(f.trace.Take(), std::vector<std::string>{"a"});
    f.runtime.Frame(0.02f);
    // Resumed after the updates, before late update; the end-of-frame wait comes after rendering.
    EXPECT_EQ(f.trace.Take(), (std::vector<std::string>{"b", "late", "c"}));
    EXPECT_EQ(f.runtime.RunningRoutineCount(), 0u);
}

TEST(Routine, GameWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    Fixture f;
    f.runtime.time().timeScale = 0;
    f.host.StartRoutine(GameWait(f.trace, 0.5));
    f.host.StartRoutine(RealWait(f.trace, 0.5));
    long long stepsBefore = f.runtime.time().fixedStepCount;
    // 30 frames of 0.05 s make 1.5 s of real time, well past the 0.5 s wait, while game time stays
    // at 0.
    for (int i = 0; i < 30; ++i) f.runtime.Frame(0.05f);
    std::vector<std::string> lines = f.trace.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "real"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "game"), 0);
    EXPECT_EQ(f.runtime.time().fixedStepCount, stepsBefore) << "no physics steps while paused";
    EXPECT_DOUBLE_EQ(f.runtime.time().time, 0.0);
    EXPECT_NEAR(f.runtime.time().unscaledTime, 1.5, 1e-6);
    f.runtime.time().timeScale = 1;
    for (int i = 0; i < 9; ++i) f.runtime.Frame(0.05f);
    lines = f.trace.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "game"), 0) << "0.45 s of game time is not yet 0.5 s";
    f.runtime.Frame(0.05f);
    lines = f.trace.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "game"), 1);
}

TEST(Routine, FixedStepsFollowGameTime) {
    struct Case {
        float timeScale;
        float delta;
        int frames;
        long long steps;
    };
    // Each row covers one real second. At scale 1 that gives 50 steps whether it is cut into 50 or
    // 60 frames, so steps follow accumulated game time and not the frame count; scale 0.5 halves
    // them to 25 and scale 2 doubles them to 100.
    for (const Case& c : {Case{1, 0.02f, 50, 50}, Case{1, 1 / 60.f, 60, 50}, Case{0.5f, 0.02f, 50, 25},
                          Case{2, 0.02f, 50, 100}, Case{0, 0.02f, 50, 0}}) {
        Runtime runtime;
        runtime.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) runtime.Frame(c.delta);
        EXPECT_EQ(runtime.time().fixedStepCount, c.steps) << "scale " << c.timeScale << " delta " << c.delta;
    }
}

TEST(Routine, AwaitingAnotherRoutineRunsItToTheEnd) {
    Fixture f;
    f.host.StartRoutine(Parent(f.trace));
    EXPECT_EQ(f.trace.Take(), (std::vector<std::string>{"parent start", "child start"}));
    f.runtime.Frame(0.02f);
    // One frame finishes both: the parent goes on in the same resume in which the child ends,
    // without waiting for another frame.
    EXPECT_EQ(f.trace.Take(), (std::vector<std::string>{"child end", "parent end", "late"}));
}

TEST(Routine, WaitUntilResumesWhenThePredicateHolds) {
    Fixture f;
    bool open = false;
    // The lambda captures nothing and takes its data as parameters, because the lambda object is
    // gone after this statement while the coroutine lives on. Captures would dangle at the first
    // resume; parameters are kept in the coroutine frame.
    f.host.StartRoutine([](Trace& trace, bool& flag) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        trace.Add("opened");
    }(f.trace, open));
    f.runtime.Frame(0.02f);
    f.runtime.Frame(0.02f);
    EXPECT_EQ(f.trace.Take(), (std::vector<std::string>{"late", "late"}));
    open = true;
    f.runtime.Frame(0.02f);
    EXPECT_EQ(f.trace.Take(), (std::vector<std::string>{"opened", "late"}));
}

TEST(Routine, StoppedWhenOwnerIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        Fixture f;
        int ticks = 0;
        f.host.StartRoutine(Forever(ticks));
        f.runtime.Frame(0.02f);
        // One tick comes from the start itself and one from the frame.
        EXPECT_EQ(ticks, 2);
        if (destroy)
            f.runtime.Destroy(f.host.gameObject());
        else
            f.host.gameObject().SetActive(false);
        EXPECT_EQ(f.runtime.RunningRoutineCount(), 0u);
        f.runtime.Frame(0.02f);
        EXPECT_EQ(ticks, 2) << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            f.host.gameObject().SetActive(true);
            f.runtime.Frame(0.02f);
            EXPECT_EQ(ticks, 2) << "a stopped routine does not come back with its owner";
        }
    }
}

TEST(Routine, InactiveOwnerCannotStartOne) {
    Fixture f;
    f.host.gameObject().SetActive(false);
    int ticks = 0;
    // Keeps anything logged about the refused start out of the test output; the old sink goes back
    // right after.
    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    f.host.StartRoutine(Forever(ticks));
    Log::SetSink(previous);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(f.runtime.RunningRoutineCount(), 0u);
}

TEST(Routine, RoutineThatThrowsIsLoggedAndEnded) {
    Fixture f;
    std::string logged;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { logged = m; });
    f.host.StartRoutine(Throws());
    f.runtime.Frame(0.02f);
    Log::SetSink(previous);
    EXPECT_NE(logged.find("boom"), std::string::npos);
    EXPECT_EQ(f.runtime.RunningRoutineCount(), 0u);
}

// Stopping from inside does not cut the routine off on the spot: it runs on to its next wait, so
// "after stop" appears once. It is not resumed from there, even though a second frame follows.
TEST(Routine, RoutineThatStopsItsOwnRoutinesEndsCleanly) {
    Fixture f;
    f.host.StartRoutine([](Component& self, Trace& trace) -> Routine {
        co_await NextFrame();
        self.StopAllRoutines();
        trace.Add("after stop");
        co_await NextFrame();
        trace.Add("never");
    }(f.host, f.trace));
    f.runtime.Frame(0.02f);
    f.runtime.Frame(0.02f);
    auto lines = f.trace.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "after stop"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "never"), 0);
}

}  // namespace
