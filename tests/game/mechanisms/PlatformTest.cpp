/*
 * Runs moving platforms in small simulated levels and checks that their travel times and resting
 * places follow from the distances on the map. A test describes a map, plays it, looks up the
 * built components by element name, then moves them either by calling MoveByToTarget and
 * MoveByToSelf directly or by putting the ball on a linked button. Time advances in fixed frames
 * through Step, Seconds and StepUntil, so a frame count converts straight into seconds. Play has
 * to come before the lookups, and a test that plays several levels in one body calls TearDown
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "MechanismFixture.h"
#include "game/mechanisms/platform/BarrowInRope.h"
#include "game/mechanisms/platform/BarrowMoveController.h"
#include "game/mechanisms/platform/DoubleWoodBarHorizontal.h"
#include "game/mechanisms/platform/ElevatorController.h"
#include "game/mechanisms/platform/TowBarRotate.h"
#include "game/mechanisms/platform/TrackController.h"
#include "game/mechanisms/platform/VinesController.h"
#include "game/mechanisms/platform/WoodBarVertical.h"
#include "game/mechanisms/platform/WoodIronChainRotate.h"

namespace game::testing {
namespace {

// Heights in the maps are written as offsets from this, so a travel is the difference of two
// offsets: from GROUND + 0.5 to GROUND + 4.5 is 4 units.
constexpr float GROUND = 2;

class PlatformTest : public MechanismLevelTest {
  protected:
    // Counts matching warnings instead of answering yes or no, so that a test can demand a message
    // exactly once. The text may stand anywhere within the warning.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(text) != std::string::npos;
        }));
    }
    static MechanismMap Flat(float width = 40) {
        MechanismMap map;
        map.width = width;
        map.Ground(0, width, GROUND);
        map.Element("StartPoint", 2, GROUND + 1);
        return map;
    }
    // Needs an element named Lift whose child is called Elevator. The height is in world units, so
    // it compares directly with GROUND and the marker heights.
    float CageY() { return Level().FindChild("Lift")->FindChild("Elevator")->transform().position().y; }
};

// The elevator's speed counts from where the cage is: sent back half-way, it takes half the time of a
// full trip; a vertical wood bar keeps the time of its first call, so it takes its full time for the
// half.
TEST_F(PlatformTest, SentBackHalfWayAnElevatorTakesHalfItsTimeAWoodBarItsFullTime) {
    MechanismMap map = Flat();
    const int lift = map.Element("Elevator", 10, GROUND + 0.5f, nlohmann::json::array(), "Lift");
    map.Marker("TargetMove", 10, GROUND + 4.5f, lift);
    const int bar = map.Element("WoodBarVertical", 20, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", 20, GROUND + 5.5f, bar);
    Play(map);
    // The distances are read below before any move is called, so the mechanisms first need frames
    // in which to measure themselves.
    Step(2);
    auto& elevator = In<ElevatorController>("Lift");
    auto& wood = In<WoodBarVertical>("Bar");
    EXPECT_FLOAT_EQ(elevator.distance, 4);
    EXPECT_FLOAT_EQ(wood.distance, 4);
    elevator.MoveByToTarget(2);  // 2 s to the top
    wood.MoveByToTarget(2);      // fixes 2 s for every trip
    Seconds(1);
    // One second at 2 units a second lifts the cage from 0.5 to 2.5 above the ground, the middle
    // of its way.
    EXPECT_NEAR(CageY(), GROUND + 2.5f, 0.05f);
    elevator.MoveByToSelf(2);
    wood.MoveByToSelf(2);
    // The cage has 2 units left at 2 a second, so 1 s. The bar is also half-way but keeps 4 / 2 =
    // 2 s.
    EXPECT_NEAR(elevator.timeMove, 1, 0.03f);
    EXPECT_FLOAT_EQ(wood.timeMove, 2);
    const int back = StepUntil([&] { return CageY() <= GROUND + 0.5f + 1e-3f; }, 200);
    EXPECT_NEAR(back * engine::Time::FIXED_DELTA, 1, 0.05f);
    // The bar set off home together with the cage, which needed about 1 s. At 1.4 s the bar must
    // still be above its rest height, and at 2.1 s its 2 s are over.
    Seconds(0.4f);
    EXPECT_GT(wood.woodBarVertical->localPosition().y, wood.posYBySell + 0.05f);
    Seconds(0.7f);
    EXPECT_NEAR(wood.woodBarVertical->localPosition().y, wood.posYBySell, 1e-3f);
}

// A pressure button passes exactly 0 when its time equals its cut-scene delay: 0 or less reads as 0.1,
// so the travel is slow and finite, never a division by zero.
TEST_F(PlatformTest, AValueOfZeroOrLessReadsAsATenthAndNoTimeIsEndless) {
    MechanismMap map = Flat();
    const int lift = map.Element("Elevator", 6, GROUND + 0.5f, nlohmann::json::array(), "Lift");
    map.Marker("TargetMove", 6, GROUND + 4.5f, lift);
    const int bar = map.Element("WoodBarVertical", 10, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", 10, GROUND + 5.5f, bar);
    map.Element("TowBars", 16, GROUND + 2, nlohmann::json::array(), "Tow");
    const int vines = map.Element("Vines", 24, GROUND + 6, nlohmann::json::array(), "Vines");
    map.Marker("TargetMove", 24, GROUND + 3, vines);
    map.Element("DoubleWoodBar", 30, GROUND + 1, nlohmann::json::array(), "Pair");
    // Each value gets a freshly played level, because a wood bar keeps the time of its first call.
    // The closing TearDown is followed by gtest's own after the last round, so the fixture has to
    // bear two in a row.
    for (float value : {0.0f, -1.0f}) {
        Play(map);
        // Called before their first frame, as a control's first state may.
        In<ElevatorController>("Lift").MoveByToTarget(value);
        In<WoodBarVertical>("Bar").MoveByToTarget(value);
        In<TowBarRotate>("Tow").MoveByToTarget(value);
        In<VinesController>("Vines").MoveByToTarget(value);
        In<DoubleWoodBarHorizontal>("Pair").MoveByToTarget(value);
        Step(2);
        // The cage and the bar both have 4 units to go: 4 / 0.1 is 40 s.
        EXPECT_FLOAT_EQ(In<ElevatorController>("Lift").timeMove, 4 / 0.1f) << value;
        EXPECT_FLOAT_EQ(In<WoodBarVertical>("Bar").timeMove, 4 / 0.1f) << value;
        EXPECT_FLOAT_EQ(In<TowBarRotate>("Tow").timeMove, 4 / 0.1f) << value;
        // Vines take six times the plain distance over value: 3 units down give 3 * 6 / 0.1 = 180
        // s.
        EXPECT_FLOAT_EQ(In<VinesController>("Vines").timeMove, 3 * 6 / 0.1f) << value;
        auto& pair = In<DoubleWoodBarHorizontal>("Pair");
        EXPECT_FLOAT_EQ(pair.top.timeMove, pair.top.distance / 0.1f) << value;
        // Guards the check above, which a distance of zero would satisfy with a time of zero.
        EXPECT_GT(pair.top.distance, 1) << value;
        Seconds(1);
        const float cage = CageY();
        EXPECT_TRUE(std::isfinite(cage));
        // A second at 0.1 units a second lifts the cage by 0.1. The two frames stepped before add
        // about 0.004, which the tolerance absorbs.
        EXPECT_NEAR(cage, GROUND + 0.5f + 0.1f, 0.01f) << value;
        TearDown();
    }
}

// The controls' first state calls at level start, maybe before the mechanism's first frame: each
// measures itself first, so its travel time comes from its real distance.
TEST_F(PlatformTest, AMechanismCalledBeforeItsFirstFrameMeasuresItselfFirst) {
    MechanismMap map = Flat();
    const int bar = map.Element("WoodBarVertical", 10, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", 10, GROUND + 4.5f, bar);
    const int vines = map.Element("Vines", 16, GROUND + 6, nlohmann::json::array(), "Vines");
    map.Marker("TargetMove", 16, GROUND + 4, vines);
    const int cart = map.Element("RopeCart", 24, GROUND + 5, nlohmann::json::array(), "Cart");
    map.Marker("LimitLeft", 18, GROUND + 5, cart);
    map.Marker("LimitRight", 34, GROUND + 5, cart);
    Play(map);
    // No frame may run between Play and these calls. A Step here would let the mechanisms measure
    // themselves in the ordinary way, and the test would no longer show anything.
    In<WoodBarVertical>("Bar").MoveByToSelf(2);
    In<VinesController>("Vines").MoveByToSelf(2);
    In<BarrowInRope>("Cart").MoveByToTarget(0);
    // The bar has 3 units at 2 a second, 1.5 s; the vines have 2 units and their factor of six, 6
    // s.
    EXPECT_FLOAT_EQ(In<WoodBarVertical>("Bar").timeMove, 3.0f / 2);
    EXPECT_FLOAT_EQ(In<VinesController>("Vines").timeMove, 2.0f * 6 / 2);
    // The cart is nearer the left end: its target is the right one.
    EXPECT_EQ(In<BarrowInRope>("Cart").movementToTarget, 1);
    const float x = In<BarrowMoveController>("Cart").XPosition();
    Seconds(1);
    // The cart was called with 0 and still covers more than a unit in one second, so its pace is
    // not the tenth that the other platforms fall back to.
    EXPECT_GT(In<BarrowMoveController>("Cart").XPosition(), x + 1);
}

TEST_F(PlatformTest, ARopeCartRunsToTheFarEndPostAndStopsThere) {
    struct Row {
        float at;
        int target;
    } rows[] = {{20, 1}, {26, 1}, {32, -1}};  // the middle of 18..34 is 26: the right end is its target
    for (const Row& row : rows) {
        MechanismMap map = Flat(50);
        const int cart = map.Element("RopeCart", row.at, GROUND + 5, nlohmann::json::array(), "Cart");
        map.Marker("LimitLeft", 18, GROUND + 5, cart);
        map.Marker("LimitRight", 34, GROUND + 5, cart);
        Play(map);
        Step(2);
        auto& rope = In<BarrowInRope>("Cart");
        // The target is already chosen from the cart's starting place, before any call to move.
        EXPECT_EQ(rope.movementToTarget, row.target) << row.at;
        auto& track = In<TrackController>("Cart");
        // The end posts stand at the limits.
        EXPECT_NEAR(track.gameObject().FindChild("PostLeft")->transform().position().x, 18, 1e-3f);
        EXPECT_NEAR(track.gameObject().FindChild("PostRight")->transform().position().x, 34, 1e-3f);
        rope.MoveByToTarget(1);
        auto& barrow = In<BarrowMoveController>("Cart");
        // The run may take up to 800 frames. A cart that never stops fails here, before its end
        // position is judged.
        ASSERT_GE(StepUntil([&] { return !barrow.isMove; }, 800), 0) << row.at;
        const float end = row.target > 0 ? 34 : 18;
        // The cart need not halt exactly on the limit; 1.2 units to either side of it are
        // accepted.
        EXPECT_LT(std::fabs(barrow.XPosition() - end), 1.2f) << row.at;
        const float stopped = barrow.XPosition();
        Seconds(0.5f);
        EXPECT_NEAR(barrow.XPosition(), stopped, 1e-3f);
        TearDown();
    }
}

TEST_F(PlatformTest, ARopeCartWithoutLimitsSaysSoOnceAndStaysStill) {
    MechanismMap map = Flat();
    map.Element("RopeCart", 20, GROUND + 5, nlohmann::json::array(), "Cart");
    Play(map);
    Step(2);
    const float x = In<BarrowMoveController>("Cart").XPosition();
    // Calls in both directions must leave the cart where it is and together produce no second
    // warning.
    In<BarrowInRope>("Cart").MoveByToTarget(1);
    In<BarrowInRope>("Cart").MoveByToSelf(1);
    Seconds(1);
    EXPECT_EQ(Logged("BarrowInRope 'Cart' has no limits"), 1);
    EXPECT_NEAR(In<BarrowMoveController>("Cart").XPosition(), x, 1e-3f);
}

// A ball standing on a pressure button holds the wood bar at its target; stepping off sends it back,
// taking the time its first call fixed.
TEST_F(PlatformTest, AButtonHeldDownByTheBallRaisesAWoodBarAndReleasedLowersIt) {
    MechanismMap map = Flat();
    const int bar = map.Element("WoodBarVertical", 14, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", 14, GROUND + 4.5f, bar);
    // The button refers to the bar by the id that Element returned, so the bar has to be added to
    // the map first.
    map.Element("ButtonWoodBar", 8, GROUND + 0.13f,
                nlohmann::json::array({MechanismMap::Ref("moveByRessortButton", bar)}), "Button");
    Play(map);
    // With nobody on the button the bar must stay down, which shows that the later rise comes from
    // the ball.
    Seconds(1);
    auto& wood = In<WoodBarVertical>("Bar");
    EXPECT_NEAR(wood.woodBarVertical->localPosition().y, wood.posYBySell, 1e-3f);
    PlaceBall({8, GROUND + 0.8f});
    // The button goes down in its time (1 s), then the bar rises 3 units at the button's value (1).
    Seconds(1 + 3 + 0.2f);
    EXPECT_FLOAT_EQ(wood.timeMove, 3);
    EXPECT_NEAR(wood.woodBarVertical->localPosition().y, wood.posYTargetMove, 1e-3f);
    // Five units away from the button, the ball no longer holds it. The bar then needs the same 3
    // s down as up, and 0.2 s are added as slack.
    PlaceBall({3, GROUND + 0.6f});
    Seconds(wood.timeMove + 0.2f);
    EXPECT_NEAR(wood.woodBarVertical->localPosition().y, wood.posYBySell, 1e-3f);
}

TEST_F(PlatformTest, APressedButtonStopsTheSpinningChainBarAndAReleasedOneRestartsItAtOnce) {
    MechanismMap map = Flat();
    const int bar = map.Element("IronChainBar", 14, GROUND + 4, nlohmann::json::array(), "Spinner");
    map.Element("ButtonChainBar", 8, GROUND + 0.13f,
                nlohmann::json::array({MechanismMap::Ref("moveByRessortButton", bar)}), "Button");
    Play(map);
    Seconds(0.5f);
    auto& spinner = In<WoodIronChainRotate>("Spinner");
    engine::Transform& turning = *spinner.woodIronChainRotateBar;
    float before = turning.localRotation();
    Seconds(0.5f);
    // The speed is in degrees a second, so half a second turns the bar by half of it, give or take
    // one degree.
    EXPECT_NEAR(turning.localRotation() - before, spinner.setting.speedIronChainRotate * 0.5f, 1);
    PlaceBall({8, GROUND + 0.8f});
    // Leaves time for the ball to press the button and for the bar to stop before the angle is
    // noted.
    Seconds(1);
    before = turning.localRotation();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(turning.localRotation(), before);
    PlaceBall({3, GROUND + 0.6f});
    // The wait covers the ball leaving and the button letting go. Its result is not checked,
    // because a bar that never restarts fails the angle check after five more frames.
    StepUntil([&] { return spinner.isRotate; }, 200);
    before = turning.localRotation();
    Step(5);
    EXPECT_GT(turning.localRotation(), before);
}

TEST_F(PlatformTest, TowBarsCalledFlatWhileFlatDoNotMove) {
    MechanismMap map = Flat();
    map.Element("TowBars", 16, GROUND + 2, nlohmann::json::array(), "Tow");
    Play(map);
    Step(2);
    auto& tow = In<TowBarRotate>("Tow");
    // The first call lays the bars flat in 4 / 2 = 2 s, and the wait of 2.5 s outlasts it. The
    // second call then finds them flat already and must change neither angle.
    tow.MoveByToTarget(2);
    Seconds(2.5f);
    const float left = tow.woodBarLeft->localRotation(), right = tow.woodBarRight->localRotation();
    tow.MoveByToTarget(2);
    Seconds(1);
    EXPECT_FLOAT_EQ(tow.woodBarLeft->localRotation(), left);
    EXPECT_FLOAT_EQ(tow.woodBarRight->localRotation(), right);
    // Flat may be reached as 0 or as a full turn: 360 + 360 leaves 0 after division by 360, just
    // as 0 + 360 does.
    EXPECT_NEAR(std::fmod(left + 360, 360), 0, 0.5f);
}

}  // namespace
}  // namespace game::testing
