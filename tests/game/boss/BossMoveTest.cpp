/*
 * Runs the boss's movers in a real arena and checks where they go, how they turn and when they
 * hand over to the attack. The plain movers are driven by hand on a bare object: Setup gives
 * direction and speed, StartMove sets them going, steps pass, and the position or rotation is read
 * back. The jump mover is tested on a whole boss instead, since what matters there is the state
 * change it causes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BossFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider2D.h"
#include "game/boss/MoveAngleController.h"
#include "game/boss/MoveController.h"
#include "game/boss/MoveJump.h"
#include "game/boss/MoveWithRotation.h"
#include "game/scenes/GameplayScene.h"

namespace game::testing {
namespace {

class BossMoveTest : public BossTest {
  protected:
    // A bare object in the arena carrying the mover T (and a circle of `radius` when above 0).
    template <class T>
    T& Mover(float radius = 0) {
        // The circle goes on before T, and both before FinishConstruction, so a mover that needs a
        // radius has one by the time Setup is called.
        engine::GameObject& o =
            stage->runtime().CreateUnderConstruction("Mover", nullptr, &stage->runtime().activeScene());
        o.transform().SetPosition({12, 10, 0});
        if (radius > 0) {
            o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
            o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        }
        T& mover = o.AddComponent<T>();
        stage->runtime().FinishConstruction(o, &stage->scene());
        Step();
        return mover;
    }
};

TEST_F(BossMoveTest, AMoverWithAZeroDirectionStandsStillWhileMoving) {
    LoadArena(20);
    auto& mover = Mover<MoveController>();
    // A direction this short counts as zero instead of being stretched to unit length. Scaled up,
    // it would carry the object 3 units in these 30 steps (0.6 s at speed 5).
    mover.Setup({0.000001f, 0, 0}, 5);
    mover.StartMove(true);
    Step(30);
    EXPECT_TRUE(mover.isMoving);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 12);
    // Setup takes effect on a mover already under way, with no second StartMove. The length of 3
    // is dropped: 12 - 2 gives 10, where an unscaled direction would reach 6.
    mover.Setup({-3, 0, 0}, 2);
    Step(Seconds(1));
    EXPECT_NEAR(mover.transform().position().x, 10, 0.05f) << "a unit direction times the speed";
    mover.EndMove();
    Step(10);
    EXPECT_NEAR(mover.transform().position().x, 10, 0.05f);
}

TEST_F(BossMoveTest, AWheelSpinsClockwiseGoingRightAndTheOtherWayBack) {
    LoadArena(20);
    auto& wheel = Mover<MoveWithRotation>(0.5f);
    // With radius 0.5 the rim is about 3.14 long, so covering that distance each second means 360
    // degrees a second; the sign is opposite to the direction of x.
    const float speed = 2 * engine::PI * 0.5f;  // one turn a second
    wheel.Setup({1, 0, 0}, speed);
    EXPECT_NEAR(wheel.deltaRotate, -360, 0.01f);
    wheel.Setup({-1, 0, 0}, speed);
    EXPECT_NEAR(wheel.deltaRotate, 360, 0.01f);
    wheel.StartMove(true);
    Step(25);  // half a second
    // The added 360 and the fmod make -180 and 180 read the same, so the check doesn't depend on
    // how the rotation is wrapped.
    EXPECT_NEAR(std::fmod(wheel.transform().rotation() + 360, 360.0f), 180, 1);
}

TEST_F(BossMoveTest, AWheelWithoutACircleDoesNotSpin) {
    LoadArena(20);
    auto& wheel = Mover<MoveWithRotation>();
    wheel.Setup({1, 0, 0}, 3);
    EXPECT_FLOAT_EQ(wheel.deltaRotate, 0);
    wheel.StartMove(true);
    Step(20);
    EXPECT_FLOAT_EQ(wheel.transform().rotation(), 0);
    EXPECT_GT(wheel.transform().position().x, 12) << "it still slides";
}

TEST_F(BossMoveTest, AnAimedMoverGoesAlongItsOwnTurnedAxis) {
    LoadArena(20);
    auto& spear = Mover<MoveAngleController>();
    // The turn has to come before Setup, which works out the direction from the object's rotation
    // at that moment. The vector passed in points left, yet the result points right.
    spear.transform().SetRotation(-90);
    spear.Setup({-1, 0, 0}, 1);
    EXPECT_NEAR(spear.angle, 360, 0.01f);
    EXPECT_NEAR(spear.direction.x, 1, 1e-4f) << "turned a quarter clockwise, its up axis points right";
    EXPECT_NEAR(spear.direction.y, 0, 1e-4f);
}

TEST_F(BossMoveTest, AJumpingBossGoesToAttackAsItsRiseLeavesTheView) {
    LoadArena(20, 12, "ArenaBossJump");
    BossController* boss = Boss();
    ASSERT_TRUE(boss->IsSetUp());
    ZoomOut();
    StepUntilState("move", Seconds(3));
    auto* jump = boss->gameObject().GetComponent<MoveJump>();
    ASSERT_NE(jump, nullptr);
    StepUntil([&] { return jump->isMove; }, Seconds(2));
    ASSERT_TRUE(jump->isMove) << "a second's crouch and the jump, then the rise";
    EXPECT_EQ(StateName(boss), "move");
    // Written only while the boss is still in move, so after the wait it holds the view check from
    // the last such frame. Paired with the later IsOutOfView, it pins the change to the moment of
    // leaving.
    bool wasInView = false;
    StepUntil(
        [&] {
            if (StateName(boss) != "move") return true;
            wasInView = !jump->IsOutOfView();
            return false;
        },
        Seconds(6));
    EXPECT_EQ(StateName(boss), "attack");
    EXPECT_TRUE(wasInView) << "not before it left the view";
    EXPECT_TRUE(jump->IsOutOfView());
    EXPECT_FALSE(jump->isMove);
}

TEST_F(BossMoveTest, AJumpingBossAlreadyOutOfViewGoesAtOnce) {
    LoadArena(20, 12, "ArenaBossJump");
    BossController* boss = Boss();
    ZoomOut();
    StepUntilState("move", Seconds(3));
    auto* jump = boss->gameObject().GetComponent<MoveJump>();
    // Far above the view before it even jumps: no edge of leaving the view ever comes.
    boss->transform().SetPosition({12, 60, 0});
    Step(2);
    ASSERT_TRUE(jump->IsOutOfView());
    // The limit is the second's crouch plus 0.6 s of jump, about 80 frames, with 4 to spare. A
    // boss waiting for the edge would stay in move until the cap.
    const int frames = StepUntilState("attack", Seconds(4));
    EXPECT_EQ(StateName(boss), "attack");
    EXPECT_LE(frames, Seconds(1.0f + 0.6f) + 4) << "right after its jump animation";
}

}  // namespace
}  // namespace game::testing
