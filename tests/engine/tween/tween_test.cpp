/*
 * Drives the tween system with fixed time steps and checks the values it writes and the callbacks
 * it fires. Most tests tween a plain float through a getter and setter pair, advance the manager
 * by a number of frames and compare with a value worked out by hand. They cover easing, delays,
 * loops, rotation, sequences, the two clocks, and what ends a tween early: a kill, a lost owner or
 * a destroyed object. The last test goes through a Runtime instead, whose frames advance its own
 * manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Frame counts in the tests read as tenths of a second: 5 frames are 0.5 s. Sums of 0.1f are not
// exact, so tests that need a finished tween usually play at least one frame more than its length.
constexpr float DT = 0.1f;

// Both functions capture this, so a Value has to stay at the same address and outlive the updates
// that use it.
struct Value {
    float v = 0;
    std::function<float()> Get() {
        return [this] { return v; };
    }
    std::function<void(float)> Set() {
        return [this](float x) { v = x; };
    }
};

// A negative real means that the real clock moves with the game clock. Passing dt 0 with a
// positive real simulates a paused game in which only real time passes.
void Play(TweenManager& tm, int frames, float dt = DT, float real = -1) {
    for (int i = 0; i < frames; ++i) tm.Update(dt, real < 0 ? dt : real);
}

struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

TEST(TweenEase, NamedEasesHitTheirEndsExactlyAndTheirKnownMidpoint) {
    // The midpoints follow from the curves: OutQuad is 1 - 0.5^2 = 0.75 and OutQuart 1 - 0.5^4 =
    // 0.9375. The Back eases leave the 0 to 1 range on purpose, so the result must not be clamped.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},        {Ease::OutQuad, 0.75f},   {Ease::OutQuart, 0.9375f}, {Ease::OutCubic, 0.875f},
        {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::InOutQuad, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
    }
    // InOutQuad and Linear share the midpoint 0.5, so a second point is needed to tell them apart:
    // 2 * 0.25^2 = 0.125.
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
}

TEST(TweenManagerTest, DefaultEaseAppliesToNewTweensAndIsSettable) {
    TweenManager tm;
    Value a, b;
    tm.To<float>(a.Get(), a.Set(), 1.0f, 1.0f);
    // Changed after the first tween was made but before any update. The first one still follows
    // OutQuad, so the default is fixed when a tween is created, not when it starts.
    tm.SetDefaultEase(Ease::Linear);
    tm.To<float>(b.Get(), b.Set(), 1.0f, 1.0f);
    Play(tm, 5);
    EXPECT_NEAR(a.v, 0.75f, 1e-5f);  // OutQuad at half way
    EXPECT_NEAR(b.v, 0.5f, 1e-5f);
}

TEST(TweenManagerTest, ReachesTheEndExactlyAndCompletesOnce) {
    TweenManager tm;
    Value x{2};
    int completes = 0, kills = 0;
    // 0.35 s is no multiple of the step, so the fourth frame overshoots. The value must still be
    // exactly 7.3, hence the exact comparison below. OnKill also fires after a normal finish,
    // once, and the handle then goes inactive.
    auto h = tm.To<float>(x.Get(), x.Set(), 7.3f, 0.35f)
                 .OnComplete([&] { ++completes; })
                 .OnKill([&] { ++kills; });
    Play(tm, 10);
    EXPECT_EQ(x.v, 7.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST(TweenManagerTest, DelayPostponesTheStartRead) {
    TweenManager tm;
    Value x;
    // After two frames only 0.2 s of the 0.3 s delay have passed. The start is read when the delay
    // ends, so the relative end is 10 + 1 = 11 and not 0 + 1.
    tm.To<float>(x.Get(), x.Set(), 1.0f, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear).SetRelative();
    Play(tm, 2);
    x.v = 10;  // changed before the tween starts: the relative end is read from here
    Play(tm, 10);
    EXPECT_FLOAT_EQ(x.v, 11.0f);
}

TEST(TweenManagerTest, KilledTweenDoesNotCompleteAndLeavesTheValue) {
    TweenManager tm;
    Value x;
    int completes = 0;
    auto h = tm.To<float>(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Play(tm, 3);
    // Killing freezes the value where it is, here 0.3 after three frames, and skips OnComplete.
    h.Kill();
    float at = x.v;
    Play(tm, 20);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(x.v, at);
    EXPECT_NEAR(at, 0.3f, 1e-5f);
}

TEST(TweenManagerTest, CompleteJumpsToTheEnd) {
    TweenManager tm;
    Value x;
    int completes = 0;
    auto h = tm.To<float>(x.Get(), x.Set(), 4.0f, 1.0f).OnComplete([&] { ++completes; });
    Play(tm, 1);
    // Takes effect at once, with no further update: the end value is written and OnComplete fires
    // before the call returns.
    h.Complete();
    EXPECT_EQ(x.v, 4.0f);
    EXPECT_EQ(completes, 1);
}

struct LoopCase {
    const char* label;
    // -1 repeats without end.
    int loops;
    LoopType type;
    int frames;  // of 0.1 s, on a 1 s linear tween from 0 to 1
    float expected;
    // Expected OnStepComplete calls, one per finished pass including the last.
    int steps;
    bool active;
};

TEST(TweenManagerTest, LoopsRestartYoyoIncrementalAndInfinite) {
    // With 1 s passes, 14 frames are one pass plus 0.4. A yoyo runs its second pass backwards, so
    // 1.3 s gives 1 - 0.3 = 0.7. Incremental continues from where the last pass ended: two passes
    // add 2, and half of the third makes 2.5.
    const LoopCase cases[] = {
        {"restart mid second loop", 3, LoopType::Restart, 14, 0.4f, 1, true},
        {"restart finished", 3, LoopType::Restart, 40, 1.0f, 3, false},
        {"yoyo coming back", 2, LoopType::Yoyo, 13, 0.7f, 1, true},
        {"yoyo even count ends at start", 2, LoopType::Yoyo, 30, 0.0f, 2, false},
        {"incremental third loop", 3, LoopType::Incremental, 25, 2.5f, 2, true},
        {"infinite keeps going", -1, LoopType::Restart, 105, 0.5f, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TweenManager tm;
        Value x;
        int steps = 0;
        auto h = tm.To<float>(x.Get(), x.Set(), 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; });
        Play(tm, c.frames);
        EXPECT_NEAR(x.v, c.expected, 1e-4f);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(h.IsActive(), c.active);
    }
}

struct RotateCase {
    RotateMode mode;
    float start, end;
    // Expected at half time and after the end. The midpoint is not wrapped into one turn, so it
    // may be 360.
    float mid, final;
};

TEST(TweenManagerTest, RotationModes) {
    // From 350 to 10 the short way is +20, so halfway is 360, yet the final value is 10 and not
    // 370. From 10 to 190 both ways are 180 long, and the tie goes upwards through 100.
    const RotateCase cases[] = {
        {RotateMode::Fast, 350, 10, 360, 10},            // shortest way through 0, lands on the asked angle
        {RotateMode::FastBeyond360, 0, 720, 360, 720},  // two whole turns
        {RotateMode::LocalAxisAdd, 30, 90, 75, 120},    // adds to the start
        {RotateMode::Fast, 10, 190, 100, 190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TweenManager tm;
        Value a{c.start};
        tm.ToAngle(a.Get(), a.Set(), c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Play(tm, 5);
        EXPECT_NEAR(a.v, c.mid, 1e-3f);
        Play(tm, 6);
        EXPECT_NEAR(a.v, c.final, 1e-4f);
    }
}

TEST(TweenManagerTest, SequencePlaysInOrderWithIntervalsAndCallbacks) {
    TweenManager tm;
    Value a, b;
    std::vector<std::string> log;
    // Timeline: a rises from 0 to 0.5 s, the callback fires at 0.5, the interval lasts until 1.0,
    // then b and the second tween of a run together until 1.5. Join starts alongside the tween
    // appended just before it, so it adds nothing to the duration.
    auto s = tm.Sequence();
    s.Append(tm.To<float>(a.Get(), a.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("mid@" + std::to_string(static_cast<int>(std::round(a.v * 10)))); })
        .AppendInterval(0.5f)
        .Append(tm.To<float>(b.Get(), b.Set(), 2.0f, 0.5f).SetEase(Ease::Linear))
        .Join(tm.To<float>(a.Get(), a.Set(), 0.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Play(tm, 3);
    EXPECT_NEAR(a.v, 0.6f, 1e-4f);
    EXPECT_EQ(b.v, 0.0f);
    Play(tm, 4);  // 0.7 s: in the interval
    EXPECT_EQ(a.v, 1.0f);
    Play(tm, 6);  // 1.3 s
    // 0.3 s into the last 0.5 s is 60 percent: b is at 0.6 * 2 = 1.2 and a has fallen from 1 to
    // 0.4. This works only if a child reads its start when its turn comes; read while building, a
    // would have started at 0.
    EXPECT_NEAR(b.v, 1.2f, 1e-4f);
    EXPECT_NEAR(a.v, 0.4f, 1e-4f);
    Play(tm, 5);
    EXPECT_EQ(b.v, 2.0f);
    EXPECT_EQ(a.v, 0.0f);
    // "mid@10" records a at 1.0, so the callback runs after the preceding tween has written its
    // end value.
    EXPECT_EQ(log, (std::vector<std::string>{"mid@10", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenManagerTest, LoopingSequenceRestartsItsChildren) {
    TweenManager tm;
    Value a;
    int callbacks = 0;
    tm.Sequence()
        .Append(tm.To<float>(a.Get(), a.Set(), 1.0f, 0.4f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(-1);
    // The callback fires at 0.4 and 0.8 s. On each new pass the child must begin again from 0; if
    // it took its start from the current value of 1, it would not move and a would stay at 1.
    Play(tm, 10);  // 1.0 s: two passes and half of the third
    EXPECT_EQ(callbacks, 2);
    EXPECT_NEAR(a.v, 0.5f, 1e-4f);
}

TEST(TweenManagerTest, TwoTweensOnOnePropertyApplyInStartOrder) {
    TweenManager tm;
    Value x;
    tm.To<float>(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    tm.To<float>(x.Get(), x.Set(), -10.0f, 1.0f).SetEase(Ease::Linear);
    // Each frame both tweens write x, the first reaching 5 by now, and the later one overwrites
    // it.
    Play(tm, 5);
    // The later one starts from what the first wrote (1.0) and writes last: 1 + (-10 - 1) / 2.
    EXPECT_NEAR(x.v, -4.5f, 1e-4f);
}

TEST(TweenManagerTest, GameTimeStopsAtTimeScaleZeroRealTimeAndDelayedCallsDoNot) {
    TweenManager tm;
    Value game, real;
    int called = 0;
    tm.To<float>(game.Get(), game.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tm.To<float>(real.Get(), real.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    // A delayed call needs a living owner, so this one is held until the test ends.
    auto owner = std::make_shared<int>(1);
    tm.DelayedCall(MakeTweenOwner(owner), 0.25f, TimeKind::Real, [&] { ++called; });
    // Five frames with 0 game time and 0.1 s real time each. The call due at 0.25 s fires in the
    // third frame and not again.
    Play(tm, 5, 0.0f, 0.1f);
    EXPECT_EQ(game.v, 0.0f);
    EXPECT_NEAR(real.v, 0.5f, 1e-4f);
    EXPECT_EQ(called, 1);
}

TEST(TweenManagerTest, NothingFiresAfterTheOwnerIsGone) {
    TweenManager tm;
    Value x;
    int updates = 0, completes = 0, calls = 0;
    auto owner = std::make_shared<int>(1);
    tm.To<float>(x.Get(), x.Set(), 1.0f, 1.0f)
        .SetOwner(MakeTweenOwner(owner))
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    tm.DelayedCall(MakeTweenOwner(owner), 0.5f, TimeKind::Game, [&] { ++calls; });
    Play(tm, 2);
    int before = updates;
    // Drops the last strong reference at 0.2 s, while the tween and the delayed call are both
    // still pending.
    owner.reset();
    Play(tm, 20);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(calls, 0);
    // Both entries are removed from the manager, not merely silenced.
    EXPECT_EQ(tm.ActiveCount(), 0);
}

TEST(TweenManagerTest, DelayedCallsCountTheClockTheyAreGiven) {
    TweenManager tm;
    auto owner = std::make_shared<int>(1);
    int game = 0, real = 0;
    tm.DelayedCall(MakeTweenOwner(owner), 0.25f, TimeKind::Game, [&] { ++game; });
    tm.DelayedCall(MakeTweenOwner(owner), 0.25f, TimeKind::Real, [&] { ++real; });
    Play(tm, 5, 0.0f, 0.1f);  // paused: only real time moves
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    // Now both clocks move. The game-time call still had its full 0.25 s to wait, since the paused
    // frames did not count towards it.
    Play(tm, 5);
    EXPECT_EQ(game, 1);
}

TEST(TweenManagerTest, ADelayedCallWithoutAnOwnerIsNotScheduled) {
    TweenManager tm;
    int calls = 0;
    // A default-constructed owner is refused up front, and the handle returned is already
    // inactive.
    TweenHandle h = tm.DelayedCall(TweenOwner{}, 0.1f, TimeKind::Real, [&] { ++calls; });
    EXPECT_FALSE(h.IsActive());
    Play(tm, 5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tm.ActiveCount(), 0);
}

TEST(TweenManagerTest, KillByOwnerEndsOnlyThatOwnersTweens) {
    TweenManager tm;
    Value a, b;
    int mine = 0, completes = 0;
    // The owner here is only an address used as a key, with its second part left empty. Such an
    // owner does not count as gone: the tween survives a frame and is still there to be killed.
    tm.To<float>(a.Get(), a.Set(), 1.0f, 1.0f).SetOwner({&mine, {}}).OnComplete([&] { ++completes; });
    tm.To<float>(b.Get(), b.Set(), 1.0f, 1.0f);
    Play(tm, 1);
    // Returns how many tweens were ended.
    EXPECT_EQ(tm.KillByOwner(&mine), 1);
    Play(tm, 20);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(a.v, 1.0f);
    EXPECT_EQ(b.v, 1.0f);
}

TEST(TweenManagerTest, CallbacksMayKillAndStartTweensSafely) {
    TweenManager tm;
    Value x, y;
    // Lasts 1 s, so it is still running when the callback kills it in the first frame.
    TweenHandle other = tm.To<float>(y.Get(), y.Set(), 1.0f, 1.0f);
    int chained = 0;
    tm.To<float>(x.Get(), x.Set(), 1.0f, 0.1f).OnComplete([&] {
        other.Kill();
        // Started from inside an update: it begins at the next one.
        tm.To<float>(x.Get(), x.Set(), 3.0f, 0.1f).OnComplete([&] { ++chained; });
    });
    Play(tm, 1);
    // Still 1 after the first frame, which shows that the tween started in the callback did not
    // advance in the same update.
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_FALSE(other.IsActive());
    Play(tm, 2);
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_EQ(chained, 1);
    // Slots are reused, but stale handles stay dead.
    for (int i = 0; i < 5; ++i) tm.To<float>(y.Get(), y.Set(), 0.0f, 1.0f);
    // The old handle must not mistake a new tween in a reused slot for its own.
    EXPECT_FALSE(other.IsActive());
}

TEST(TweenManagerTest, ShakeLandsBackOnTheStart) {
    TweenManager tm;
    Value x{3};
    float maxOffset = 0;
    // Samples the offset after each write. It has to show some movement by half time but stay
    // within the strength of 2, and the final value must equal the start exactly, without leftover
    // offset.
    tm.Shake<float>(x.Get(), x.Set(), 1.0f, 2.0f).OnUpdate([&] { maxOffset = std::max(maxOffset, std::abs(x.v - 3)); });
    Play(tm, 5);
    EXPECT_GT(maxOffset, 0.1f);
    EXPECT_LE(maxOffset, 2.0f + 1e-4f);
    Play(tm, 6);
    EXPECT_EQ(x.v, 3.0f);
}

TEST(TweenTransform, MoveRotateAndScaleStopWhenTheObjectIsDestroyed) {
    Runtime runtime;
    GameObject& o = runtime.CreateObject("Box");
    TweenManager& tm = runtime.tweens();
    DoMove(tm, o.transform(), {4, 2}, 0.5f).SetEase(Ease::Linear);
    DoRotate(tm, o.transform(), 90, 0.5f).SetEase(Ease::Linear);
    DoScale(tm, o.transform(), 2.0f, 0.5f).SetEase(Ease::Linear);
    // 30 frames of 0.02 s are 0.6 s, just past the 0.5 s tweens.
    for (int i = 0; i < 30; ++i) runtime.Frame(0.02f);
    EXPECT_EQ(o.transform().position().x, 4.0f);
    EXPECT_EQ(o.transform().rotation(), 90.0f);
    EXPECT_EQ(o.transform().localScale().y, 2.0f);

    int completes = 0;
    DoMoveX(tm, o.transform(), -4, 0.5f).OnComplete([&] { ++completes; });
    runtime.Frame(0.02f);
    // Destroyed after one frame of the move, with no explicit SetOwner: the transform helpers
    // themselves tie the tween to the object. The 40 frames that follow would have been enough to
    // finish it.
    runtime.Destroy(o);
    for (int i = 0; i < 40; ++i) runtime.Frame(0.02f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tm.ActiveCount(), 0);
}

}  // namespace
