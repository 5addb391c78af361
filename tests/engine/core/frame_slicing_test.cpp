/*
 * Checks how a long frame is split so that updates fall between fixed steps. A probe component
 * writes one letter per hook into a string, and the order of the letters is compared or searched.
 * A counting system shows that drawing still happens once per frame, and the clocks show that
 * slicing neither loses nor adds time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Writes U for every update and F for every fixed update.
class Steps : public Component {
  public:
    std::string* log = nullptr;
    void Update() override { *log += 'U'; }
    void FixedUpdate() override { *log += 'F'; }
};

class Draws : public FrameSystem {
  public:
    int count = 0;
    void Render(Runtime&) override { ++count; }
};

// The log also ends up in the generated test name, so it may hold only letters, digits or
// underscores.
struct Case {
    bool slice;
    float delta;
    const char* log;  // of one frame, started with an empty step accumulator
};

class FrameSlicingTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrameSlicingTest, LongFramesRunTheirUpdatesBetweenTheStepsAndDrawOnce) {
    const Case c = GetParam();
    Runtime runtime;
    runtime.SetSliceLongFrames(c.slice);
    Draws draws;
    runtime.AddSystem(draws);
    std::string log;
    runtime.CreateObject("Probe").AddComponent<Steps>().log = &log;
    runtime.Frame(c.delta);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(draws.count, 1);
    EXPECT_NEAR(runtime.time().time, c.delta, 1e-5);
    EXPECT_NEAR(runtime.time().unscaledTime, c.delta, 1e-5);
    // The counter is declared after the runtime and so is destroyed first; it has to be taken out
    // while it still exists.
    runtime.RemoveSystem(draws);
}

// At 0.02 s a step, 0.05 s holds two steps and a rest of 0.01. Whole, both steps run and then one
// update; sliced, an update comes before, between and after them. Exact multiples start with a
// step: 0.02 gives FU and 0.1 gives it five times.
INSTANTIATE_TEST_SUITE_P(Deltas, FrameSlicingTest,
                         ::testing::Values(Case{false, 0.05f, "FFU"}, Case{true, 0.05f, "UFUFU"},
                                           Case{true, 1 / 30.0f, "UFU"}, Case{true, 1 / 60.0f, "U"},
                                           Case{true, 0.02f, "FU"}, Case{true, 0.1f, "FUFUFUFUFU"}),
                         [](const auto& info) {
                             return std::string(info.param.slice ? "Sliced" : "Whole") + "_" + info.param.log;
                         });

TEST(FrameSlicing, EveryTwoStepsHaveAnUpdateBetweenThemAtAnyFrameRate) {
    for (float fps : {10.0f, 24.0f, 30.0f, 45.0f}) {
        SCOPED_TRACE(fps);
        Runtime runtime;
        runtime.SetSliceLongFrames(true);
        std::string log;
        runtime.CreateObject("Probe").AddComponent<Steps>().log = &log;
        for (int i = 0; i < 50; ++i) runtime.Frame(1 / fps);
        // The log runs on through all 50 frames, so two steps that meet across a frame border are
        // caught too.
        EXPECT_EQ(log.find("FF"), std::string::npos) << log;
        // At 10 frames a second, 50 frames make 5 s, or 250 steps; one step either way allows for
        // rounding in the accumulator.
        EXPECT_NEAR(runtime.time().fixedStepCount, static_cast<long>(50 / fps / 0.02f), 1);
    }
}

TEST(FrameSlicing, AStallStillAdvancesTheGameByTheLongestFrameOnly) {
    Runtime runtime;
    runtime.SetSliceLongFrames(true);
    // The stall is cut down on the game clock only; the unscaled clock takes the full 2 s.
    runtime.Frame(2.0f);
    EXPECT_NEAR(runtime.time().time, Time::MAX_FRAME_DELTA, 1e-5);
    EXPECT_NEAR(runtime.time().unscaledTime, 2.0, 1e-5);
}

}  // namespace
