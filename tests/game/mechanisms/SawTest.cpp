/*
 * Checks how saws turn, travel and sound, by playing small maps and reading disc angles, positions
 * and the number of playing loops after a known count of fixed frames. Expected values follow from
 * speed times time, so they depend on the shipped speeds and on the frame length. The sound tests
 * share one map with saws near the start and one far away, and move the ball to change which are
 * on screen. Warnings collected by the fixture show that a saw with nowhere to go reports it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MechanismFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/saw/BarSawVerticalAuto.h"
#include "game/mechanisms/saw/SawIronRotateVertical.h"
#include "game/mechanisms/saw/SawMoveController.h"
#include "game/mechanisms/saw/SawParts.h"
#include "game/mechanisms/saw/SawRotate.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

class SawTest : public MechanismLevelTest {
  protected:
    // Sets the flag before firing the signal, so a listener that reads the flag while handling the
    // signal sees the new value. The flag is static and outlives the call, hence the test that
    // switches sound off also switches it on again.
    void Sound(bool on) {
        GameStatic::SOUND = on;
        bus().Fire(SignalChangeSetting(SettingType::SOUND, on));
    }
    bool Logged(const std::string& text) {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    }
};

// Near the start two motor saws are on screen; one more stands far off.
MechanismMap MotorMap() {
    // The start is at x 2, so the bar at 8 and the patrol between 4 and 9 are close to the ball,
    // while the bar at 50 is far out of view. The two kinds play different loops, XeLenXuong for
    // bars and SawMove for the patrol, which lets a test count them separately.
    MechanismMap map;
    map.width = 60;
    map.Ground(0, 60, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int near = map.Element("SawBarAuto", 8, GROUND + 4, nlohmann::json::array(), "Near");
    map.Marker("TargetMove", 8, GROUND + 1.5f, near);
    const int patrol = map.Element("SawPatrol", 4, GROUND + 6, nlohmann::json::array(), "Patrol");
    map.Marker("TargetMove", 9, GROUND + 6, patrol);
    const int far = map.Element("SawBarAuto", 50, GROUND + 4, nlohmann::json::array(), "Far");
    map.Marker("TargetMove", 50, GROUND + 1.5f, far);
    return map;
}

TEST_F(SawTest, ADiscTurnsOneTurnASecondEachWayAndStopsWhereItIs) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    map.Element("SpinningSaw", 20, GROUND + 4, nlohmann::json::array(), "Spinner");
    Play(map);
    Step(2);
    // A bare disc with nothing but SawMoving on it, so that no other mechanism turns it between
    // the calls.
    engine::GameObject& disc = runtime->CreateObject("Disc", &Level().transform());
    auto& saw = disc.AddComponent<SawMoving>();
    struct Row {
        int velocity;
        float half;
    };
    for (const Row row : {Row{1, 180}, Row{-1, -180}, Row{0, 0}}) {
        // Stop leaves the disc at its last angle, so each row has to start again from 0 for the
        // expected angle to hold.
        disc.transform().SetLocalRotation(0);
        saw.Rotate(row.velocity);
        Step(25);  // half a second
        // At 360 degrees a second, 25 frames of 0.02 s give 180 degrees; a positive velocity turns
        // counter-clockwise.
        EXPECT_NEAR(disc.transform().localRotation(), row.half, 0.5f) << row.velocity;
        saw.Stop();
        const float stopped = disc.transform().localRotation();
        Step(10);
        EXPECT_FLOAT_EQ(disc.transform().localRotation(), stopped);
    }
    // The lone spinner turns counter-clockwise, a turn every 0.6 seconds.
    engine::Transform& spinner = Level().FindChild("Spinner")->transform();
    // Fifteen frames are 0.3 s, half of the 0.6 s turn. The difference relies on an angle that
    // keeps counting past 360, since the spinner has already made several turns during the loop
    // above.
    const float before = spinner.localRotation();
    Step(15);
    EXPECT_NEAR(spinner.localRotation() - before, 180, 0.5f);
}

// Whether it starts above or below its marker, a self-running bar turns its disc clockwise going up and
// counter-clockwise going down.
TEST_F(SawTest, ASelfRunningBarSpinsClockwiseUpAndCounterClockwiseDown) {
    struct Row {
        const char* what;
        float startY, targetY;
    };
    for (const Row row :
         {Row{"starting above", GROUND + 5, GROUND + 2}, Row{"starting below", GROUND + 2, GROUND + 5}}) {
        SCOPED_TRACE(row.what);
        MechanismMap map;
        map.Ground(0, 40, GROUND);
        map.Element("StartPoint", 2, GROUND + 1);
        const int bar = map.Element("SawBarAuto", 20, row.startY, nlohmann::json::array(), "Bar");
        map.Marker("TargetMove", 20, row.targetY, bar);
        Play(map);
        auto& saw = In<BarSawVerticalAuto>("Bar");
        // 3 units at 1.5 a second: 2 seconds a way.
        int checked = 0;
        // The transform may still be unset before the first frame, and last is then 0. The frame
        // in which the disc starts to spin is skipped as a turning frame and stores a real height,
        // so the jump from 0 is not taken for a rise.
        float last = saw.tfBarsaw ? saw.tfBarsaw->position().y : 0;
        int lastSpin = 0;
        // 400 frames are 8 s, long enough for ways in both directions.
        for (int i = 0; i < 400; ++i) {
            Step();
            const float y = saw.tfBarsaw->position().y;
            const int spin = saw.barSaw->sawMoving->velocity();
            // The frame a way ends and the next begins holds a little of both.
            const bool turning = spin != lastSpin;
            lastSpin = spin;
            if (turning) {
                last = y;
                continue;
            }
            // A moving bar covers 1.5 * 0.02 = 0.03 units a frame, far above this threshold, so
            // frames in which it rests count for neither direction.
            if (y > last + 1e-4f) {
                EXPECT_EQ(spin, -1) << "rising at frame " << i;
                ++checked;
            } else if (y < last - 1e-4f) {
                EXPECT_EQ(spin, 1) << "sinking at frame " << i;
                ++checked;
            }
            last = y;
        }
        // Without this a bar that stands still would pass, because neither direction check would
        // ever run.
        EXPECT_GT(checked, 250) << "it kept moving";
        // Unlike the base call gtest makes around the whole test, this pair gives the second row a
        // fresh fixture, and the final SetUp leaves one for gtest's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SawTest, MotorsPlayOnlyOnScreenAndFollowTheSoundSetting) {
    Play(MotorMap());
    Step(30);
    EXPECT_TRUE(In<BarSawVerticalAuto>("Near").isRender());
    EXPECT_FALSE(In<BarSawVerticalAuto>("Far").isRender());
    // The level holds two bars but one loop plays: the bar off screen is silent.
    EXPECT_EQ(Playing("XeLenXuong"), 1);
    EXPECT_EQ(Playing("SawMove"), 1);
    Sound(false);
    EXPECT_EQ(Playing("XeLenXuong"), 0);
    EXPECT_EQ(Playing("SawMove"), 0);
    // Lets frames pass with sound off, to catch a saw that would start its loop again on a later
    // update.
    Step(30);
    EXPECT_EQ(Playing("XeLenXuong"), 0) << "nothing comes back while sound is off";
    Sound(true);
    EXPECT_EQ(Playing("XeLenXuong"), 1) << "only the saw on screen starts again";
    EXPECT_EQ(Playing("SawMove"), 1);
    // The ball goes far off: the near saws leave the screen, the far one comes on.
    PlaceBall({50, GROUND + 0.6f});
    Step(60);
    EXPECT_FALSE(In<BarSawVerticalAuto>("Near").isRender());
    EXPECT_TRUE(In<BarSawVerticalAuto>("Far").isRender());
    // The count is the same as before but belongs to the other bar, which the two isRender checks
    // above establish.
    EXPECT_EQ(Playing("XeLenXuong"), 1);
    EXPECT_EQ(Playing("SawMove"), 0);
}

// Saws on screen are destroyed with the level at each revive, and no "invisible" notice comes then.
TEST_F(SawTest, TwentyRevivesLeaveOnePlayingLoopPerVisibleSaw) {
    Play(MotorMap());
    Step(30);
    // A loop left behind by a destroyed level would add to the counts below, and twenty rounds
    // make even an occasional leftover likely to show.
    for (int i = 0; i < 20; ++i) {
        Revive();
        Step(3);
    }
    Step(10);
    // The first build plus one for each of the twenty revives.
    EXPECT_EQ(builds, 21);
    EXPECT_EQ(Playing("XeLenXuong"), 1);
    EXPECT_EQ(Playing("SawMove"), 1);
    // A level that ends takes its loops with it.
    runtime->Destroy(Level());
    Step(2);
    EXPECT_EQ(Playing("XeLenXuong"), 0);
    EXPECT_EQ(Playing("SawMove"), 0);
}

TEST_F(SawTest, ABarWithNoTravelStandsAndSaysSo) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int bar = map.Element("SawBarAuto", 8, GROUND + 3, nlohmann::json::array(), "Still");
    // The marker lies exactly on the saw, so the travel is 0.
    map.Marker("TargetMove", 8, GROUND + 3, bar);
    Play(map);
    Seconds(1);
    auto& saw = In<BarSawVerticalAuto>("Still");
    EXPECT_NEAR(saw.tfBarsaw->position().y, GROUND + 3, 1e-4f);
    EXPECT_TRUE(Logged("BarSawVerticalAuto 'Still' has no travel"));
    EXPECT_EQ(saw.barSaw->sawMoving->velocity(), 0) << "no cycle runs: the disc stands still";
}

TEST_F(SawTest, APatrollingDiscRollsBetweenItsEnds) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int patrol = map.Element("SawPatrol", 20, GROUND + 3, nlohmann::json::array(), "Patrol");
    map.Marker("TargetMove", 16, GROUND + 3, patrol);
    Play(map);
    Step(1);
    auto& rotate = In<SawRotate>("Patrol");
    // The limits are sorted by position, not by role: the marker at 16 is the lower one although
    // the saw starts at 20.
    EXPECT_FLOAT_EQ(rotate.limitMin, 16);
    EXPECT_FLOAT_EQ(rotate.limitMax, 20);
    // Both start outside the track, so the first frame in the loop replaces them.
    float lowest = 100, highest = -100;
    float angle = rotate.sawRotate->localRotation();
    Step();
    EXPECT_LT(rotate.sawRotate->position().x, 20) << "the target lies left: it heads left first";
    EXPECT_GT(rotate.sawRotate->localRotation(), angle) << "rolling left turns it counter-clockwise";
    for (int i = 0; i < 300; ++i) {
        Step();
        lowest = std::min(lowest, rotate.sawRotate->position().x);
        highest = std::max(highest, rotate.sawRotate->position().x);
    }
    // Together the two checks catch a disc that turns back early as well as one that runs past an
    // end.
    EXPECT_NEAR(lowest, 16, 0.1f);
    EXPECT_NEAR(highest, 20, 0.1f);
}

TEST_F(SawTest, ChainSawsStretchTheirChainsAndStrikeOneCycleApart) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    for (int i = 0; i < 2; ++i) {
        const float x = 20 + 4.0f * static_cast<float>(i);
        // The delay counts cycles rather than seconds: a value of 1 holds the second saw back by a
        // whole stroke and pause.
        const int saw = map.Element("ChainSaw", x, GROUND + 7, {MechanismMap::Prop("timeDelay", "float", i)},
                                    i == 0 ? "First" : "Second");
        map.Marker("TargetMove", x, GROUND + 3, saw);
    }
    Play(map);
    Step(1);
    auto& first = In<SawIronRotateVertical>("First");
    auto& second = In<SawIronRotateVertical>("Second");
    const engine::SpriteRenderer* chain = first.sawIronMove->chain;
    ASSERT_NE(chain, nullptr);
    // The chain is half a unit longer than the travel: 4 + 0.5 = 4.5.
    EXPECT_NEAR(chain->size().y, first.distance + 0.5f, 1e-4f);
    // A stroke is 4 units at 2 a second plus a 0.5 s pause: the second starts 2.5 s after the first.
    const float y0 = first.sawMove->position().y;
    int firstMoved = StepUntil([&] { return first.sawMove->position().y < y0 - 0.01f; }, 400);
    // Both saws hang at the same height, so y0 serves for the second too. Counting starts where
    // the first wait ended, which makes secondMoved the gap between the two strokes, about 125
    // frames.
    int secondMoved = StepUntil([&] { return second.sawMove->position().y < y0 - 0.01f; }, 400);
    ASSERT_GE(firstMoved, 0);
    ASSERT_GE(secondMoved, 0);
    EXPECT_NEAR(firstMoved * engine::Time::FIXED_DELTA, 0.5f, 0.05f) << "a pause before the first stroke";
    EXPECT_NEAR(secondMoved * engine::Time::FIXED_DELTA, 2.5f, 0.05f);
}

}  // namespace
}  // namespace game::testing
