/*
 * Checks the laser mechanisms by playing small maps in the real gameplay scene: where a beam ends,
 * when its spark hurts the ball, how pulsing, sweeping, sliding and stepping lasers keep time, and
 * what gets logged for bad input. Most tests start from Room, add named elements, call Play, step
 * the physics and find components by element name through In. Play has to come before In,
 * PlaceBall or CountHurts, since those read the active scene. The thousand-turn test needs no
 * level and drives LazerStepTurn directly on an object in its own Runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "MechanismFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/mechanisms/gun/GunLazer.h"
#include "game/mechanisms/gun/GunLazerMove.h"
#include "game/mechanisms/gun/GunLazerNoContinuity.h"
#include "game/mechanisms/gun/GunLazerRotate.h"
#include "game/mechanisms/gun/Lazer.h"
#include "game/mechanisms/gun/Lazer4Tronc.h"
#include "game/mechanisms/gun/Lazer8Tronc.h"
#include "game/mechanisms/gun/LazerStepTurn.h"
#include "game/mechanisms/gun/LazerTronc.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

class LazerTest : public MechanismLevelTest {
  protected:
    // Counts log entries that contain the text, not occurrences of it. Tests compare the result
    // with exactly 1, which catches a warning that is missing as well as one repeated every frame.
    int LoggedCount(const std::string& text) const {
        return static_cast<int>(std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(text) != std::string::npos;
        }));
    }
    // Call after Play, because the bus belongs to the scene that Play loads. Hits before the
    // subscription are not counted.
    void CountHurts() {
        bus().Subscribe<BallHurt>(this,
                                  std::function<void(const BallHurt&)>([this](const BallHurt&) { ++hurts; }));
    }
    static MechanismMap Room() {
        MechanismMap map;
        map.Ground(0, 20, GROUND);
        map.Ground(26, 40, GROUND);  // a pit from 20 to 26: nothing below a laser there
        map.Element("StartPoint", 2, GROUND + 1);
        return map;
    }
    int hurts = 0;
};

TEST_F(LazerTest, TheBeamStopsAtTheFirstSolidThingOrEndsAtImpactWithoutASpark) {
    MechanismMap map = Room();
    map.Element("Lazer", 10, GROUND + 6, nlohmann::json::array(), "OverGround");
    map.Element("Lazer", 23, GROUND + 6, nlohmann::json::array(), "OverPit");
    // The crate's centre is 0.4 above the ground, at 2.4, so its lid is at 2.8; the beam coming
    // down from 8 has to end there.
    map.Element("Crate", 14, GROUND + 0.4f, nlohmann::json::array(), "Crate");
    map.Element("Lazer", 14, GROUND + 6, nlohmann::json::array(), "OverCrate");
    Play(map);
    Step(5);
    auto& ground = In<Lazer>("OverGround");
    EXPECT_NEAR(ground.End().y, GROUND, 0.02f);
    EXPECT_NEAR(ground.End().x, 10, 0.02f);
    EXPECT_TRUE(ground.particleObjec->activeSelf());
    EXPECT_NEAR(ground.particle->position().y, GROUND, 0.02f);
    // Point 1 of the line is the far end of the drawn beam, so the picture is checked as well as
    // the value End() reports.
    engine::LineRenderer* line = ground.gameObject().GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->GetPosition(1).y, GROUND, 0.02f);
    auto& pit = In<Lazer>("OverPit");
    EXPECT_FALSE(pit.isHit);
    EXPECT_FALSE(pit.particleObjec->activeSelf()) << "no spark with nothing in the way";
    EXPECT_NEAR(pit.End().y, pit.impact->position().y, 1e-4f);
    EXPECT_NEAR(In<Lazer>("OverCrate").End().y, GROUND + 0.8f, 0.05f) << "on the crate's lid";
}

TEST_F(LazerTest, ABeamLooksThroughItsOwnBodyToTheNextCollider) {
    MechanismMap map = Room();
    // Added before the laser because the reference needs the crate's id. It stands right under the
    // laser, so a beam that did not skip it would end at 2.8 instead of 2.
    const int crate = map.Element("Crate", 10, GROUND + 0.4f, nlohmann::json::array(), "Crate");
    map.Element("Lazer", 10, GROUND + 6, {MechanismMap::Ref("Lazer.ditecTransForm", crate)}, "Laser");
    Play(map);
    Step(5);
    auto& laser = In<Lazer>("Laser");
    ASSERT_NE(laser.ditecTransForm, nullptr);
    EXPECT_NEAR(laser.End().y, GROUND, 0.02f) << "past the crate it looks through, on the ground";
}

// The spark hurts once per 0.5 s however long the ball stays in the beam, and it comes back after
// it was switched off while resting (the beam paused, locked or out of reach).
TEST_F(LazerTest, TheSparkHurtsOncePerHalfSecondAndStillHurtsAfterAPause) {
    MechanismMap map = Room();
    map.Element("Lazer", 10, GROUND + 6, nlohmann::json::array(), "Laser");
    Play(map);
    Step(5);
    CountHurts();
    auto& laser = In<Lazer>("Laser");
    auto* collider = laser.particleObjec->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(collider, nullptr);
    PlaceBall({10, GROUND + 0.5f});
    // StepUntil returns the frames it took, or -1 if the condition never held, so a result of at
    // least 0 means the hit came within 30 frames.
    ASSERT_GE(StepUntil([&] { return hurts > 0; }, 30), 0);
    EXPECT_FALSE(collider->enabled()) << "resting after the hit";
    // Locked at once, before the rest is over: the beam and its spark are hidden.
    In<GunLazer>("Laser").SetStates(false, 0);
    EXPECT_FALSE(laser.gameObject().activeSelf());
    // Twice the 0.5 s rest, so a rest timer that stood still while the beam was hidden would leave
    // the collider disabled here.
    Seconds(1);
    EXPECT_TRUE(collider->enabled()) << "the rest ends even while switched off";
    // The count is taken and the ball put back at rest on the spot before the beam returns, so
    // only a new hit can end the wait below.
    const int before = hurts;
    PlaceBall({10, GROUND + 0.5f});
    In<GunLazer>("Laser").SetStates(true, 0);
    ASSERT_GE(StepUntil([&] { return hurts > before; }, 30), 0) << "hurts again after the pause";
}

TEST_F(LazerTest, APulsingBeamFiresTimeFireAndRestsTimeNoFire) {
    MechanismMap map = Room();
    map.Element(
        "LazerPulse", 10, GROUND + 6,
        {MechanismMap::Prop("timeFire", "float", 1.0), MechanismMap::Prop("timeNoFire", "float", 0.5)},
        "Pulse");
    Play(map);
    auto& pulse = In<GunLazerNoContinuity>("Pulse");
    // Probe times count from the moment the pulse has started, so the frames spent on loading do
    // not shift them.
    ASSERT_GE(StepUntil([&] { return pulse.started(); }, 30), 0);
    struct Probe {
        float at;
        bool firing;
    };
    float now = 0;
    // The beam fires from 0 to 1 s, rests to 1.5, fires to 2.5 and rests again. Each probe lies
    // 0.1 s from a switch, so rounding to whole physics steps should not decide the outcome.
    for (const Probe p : {Probe{0.9f, true}, Probe{1.1f, false}, Probe{1.4f, false}, Probe{1.6f, true},
                          Probe{2.4f, true}, Probe{2.6f, false}}) {
        // Steps only the difference from the last probe, so the probes must stay in ascending
        // order.
        Seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(pulse.lazerObject->activeSelf(), p.firing) << "at " << p.at << " s";
    }
}

TEST_F(LazerTest, SweepsAndSlidesTakeDistanceOverSpeedAndRefuseASpeedOfZero) {
    MechanismMap map = Room();
    // From -30 to 30 is 60 degrees, which at 30 degrees per second makes a leg of 2 s.
    map.Element(
        "LazerRotate", 6, GROUND + 6,
        {MechanismMap::Prop("startRotate", "float", -30.0), MechanismMap::Prop("targetRotate", "float", 30.0),
         MechanismMap::Prop("speed", "float", 30.0)},
        "Rotate");
    map.Element(
        "LazerTronc", 8, GROUND + 6,
        {MechanismMap::Prop("targetRotate", "float", -45.0), MechanismMap::Prop("speed", "float", 45.0)},
        "Tronc");
    // From x 12 to the marker at x 16 is 4 units, so at speed 2 a leg takes 2 s. The marker finds
    // its laser by the id kept here.
    const int move =
        map.Element("LazerMove", 12, GROUND + 6, {MechanismMap::Prop("speed", "float", 2.0)}, "Move");
    map.Marker("TargetMove", 16, GROUND + 6, move);
    map.Element("LazerRotate", 14, GROUND + 6, {MechanismMap::Prop("speed", "float", 0.0)}, "Stuck");
    map.Element("LazerTronc", 16, GROUND + 6, {MechanismMap::Prop("speed", "float", 0.0)}, "StuckTronc");
    map.Element("LazerMove", 18, GROUND + 6, nlohmann::json::array(), "Unmarked");
    Play(map);
    ASSERT_GE(StepUntil([&] { return In<GunLazerRotate>("Rotate").started(); }, 30), 0);
    EXPECT_FLOAT_EQ(In<GunLazerRotate>("Rotate").legTime(), 2);
    EXPECT_FLOAT_EQ(In<LazerTronc>("Tronc").legTime(), 1) << "a negative target swings the other way";
    EXPECT_FLOAT_EQ(In<GunLazerMove>("Move").legTime(), 2);
    EXPECT_EQ(In<GunLazerRotate>("Stuck").legTime(), 0);
    EXPECT_EQ(LoggedCount("GunLazerRotate 'Stuck': speed must be above 0"), 1);
    EXPECT_EQ(LoggedCount("LazerTronc 'StuckTronc': speed must be above 0"), 1);
    EXPECT_EQ(LoggedCount("GunLazerMove 'Unmarked' has no TargetMove marker"), 1);
    // After 1 s the sweep is at -30 + 30 = 0 degrees, Tronc has finished its 1 s leg at -45, and
    // the slide is at 12 + 2 = 14.
    Seconds(1);
    engine::GameObject& rotate = Level().FindChild("Rotate")->transform().gameObject();
    EXPECT_NEAR(rotate.transform().localRotation(), 0, 0.7f) << "half-way from -30 to 30";
    EXPECT_NEAR(Level().FindChild("Tronc")->transform().localRotation(), -45, 1.0f);
    EXPECT_NEAR(Level().FindChild("Move")->transform().position().x, 14, 0.05f);
    // Now 3 s in: the slide reached 16 at 2 s and has come back 2 units, so it passes 14 a second
    // time.
    Seconds(2);
    EXPECT_NEAR(Level().FindChild("Move")->transform().position().x, 14, 0.05f) << "on its way back";
    // Dividing the distance by a speed of 0 would give an infinite or undefined leg time, which
    // would spread into the rotation.
    EXPECT_TRUE(std::isfinite(Level().FindChild("Stuck")->transform().localRotation()));
}

TEST_F(LazerTest, SteppedLasersRestThenTurnAStep) {
    MechanismMap map = Room();
    map.Element("Lazer4Tronc", 6, GROUND + 6, nlohmann::json::array(), "Four");
    map.Element("Lazer8Tronc", 12, GROUND + 6, nlohmann::json::array(), "Eight");
    Play(map);
    auto& four = In<Lazer4Tronc>("Four");
    auto& eight = In<Lazer8Tronc>("Eight");
    ASSERT_GE(StepUntil([&] { return four.started(); }, 30), 0);
    EXPECT_FLOAT_EQ(eight.setting.moveSpeed, 3) << "from the settings";
    Seconds(0.9f);
    EXPECT_NEAR(eight.transform().localRotation(), 0, 1e-3f) << "resting a second first";
    // At 1.4 s the two differ: the eight-step laser has been turning for 0.4 s, while the
    // four-step one still has 0.1 s of rest left.
    Seconds(0.5f);
    EXPECT_NEAR(four.transform().localRotation(), 0, 1e-3f) << "resting 1.5 s first";
    EXPECT_GT(eight.transform().localRotation(), 10) << "turning, slowing as it nears its step";
    // A step eases in: 3 of what is left per second, done within 0.1 degree after about 2 s.
    Seconds(1.8f);
    EXPECT_NEAR(eight.transform().localRotation(), 45, 0.2f);
    // The target moves on as soon as a step counts as done, while the rotation waits near 45 for
    // the next rest to pass.
    EXPECT_FLOAT_EQ(eight.target(), 90);
    Seconds(0.5f);
    // At 3.7 s this laser has rested for 1.5 s and turned for 2.2 s, just enough to finish its 90
    // degrees and take 180 as the next target.
    EXPECT_NEAR(four.transform().localRotation(), 90, 0.2f);
    EXPECT_FLOAT_EQ(four.target(), 180);
}

// Long frames make a turn land exactly on its target; at a full circle that once read as 360
// degrees away and the laser stopped for good.
TEST_F(LazerTest, AStepTurnGoesRoundAThousandTimesOnLongFrames) {
    // A separate runtime with a bare object, so nothing but the calls below turns it. The
    // fixture's own runtime stays null, which TearDown allows for.
    engine::Runtime rt;
    engine::GameObject& o = rt.CreateObject("Laser");
    for (const float step : {90.0f, 45.0f}) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Both step sizes share one object, so the second run must not start from the angle the
        // first one ended at.
        o.transform().SetLocalRotation(0);
        LazerStepTurn turn;
        turn.Reset(step);
        int turns = 0;
        float last = turn.target;
        // The frame limit leaves four frames per turn on average. A laser that stops for good ends
        // the loop with too few turns instead of hanging the test.
        for (int frame = 0; frame < 4000 && turns < 1000; ++frame) {
            turn.Update(o.transform(), 0.5f, 3, 0.2f);
            if (turn.target != last) {
                ++turns;
                last = turn.target;
            }
            // The target has to wrap to 0 instead of reaching 360: with steps of 90 it goes 90,
            // 180, 270, 0.
            ASSERT_GE(turn.target, 0);
            ASSERT_LT(turn.target, 360);
        }
        EXPECT_EQ(turns, 1000);
        EXPECT_TRUE(std::isfinite(o.transform().localRotation()));
    }
}

TEST_F(LazerTest, ALaserWithoutItsImpactOrSparkSaysSoOnceAndShowsNoBeam) {
    MechanismMap map = Room();
    Play(map);
    Step(2);
    // Built by hand with an Impact child but no Particle. Both components are added before
    // FinishConstruction, so the laser starts with its line already in place.
    engine::GameObject& bare = runtime->CreateUnderConstruction("Bare", &Level().transform());
    runtime->CreateUnderConstruction("Impact", &bare.transform());
    auto& laser = bare.AddComponent<Lazer>();
    auto& line = bare.AddComponent<engine::LineRenderer>();
    runtime->FinishConstruction(bare, &scene());
    // A full second of frames, so a complaint made on every frame would push the count above 1.
    Seconds(1);
    EXPECT_TRUE(laser.refused());
    EXPECT_FALSE(line.enabled());
    EXPECT_EQ(LoggedCount("Lazer 'Bare' has no child Particle"), 1);
}

}  // namespace
}  // namespace game::testing
