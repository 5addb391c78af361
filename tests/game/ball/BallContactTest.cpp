/*
 * Checks what a touch does to the ball: whether it rides a platform, takes a hurt, reports water
 * or ignores the contact. Tests build boxes through the stage, let the ball fall or roll into them
 * for a fixed number of steps, then read the signals that BallTest recorded. The numbers carry the
 * meaning, because the ball's radius is 0.5 and the side or height of the touch decides the
 * outcome. The last test covers the drawing layer alone.
 */
#include "BallFixture.h"
#include "engine/core/TransformTweens.h"

namespace game::testing {
namespace {

// A kinematic platform carrying the ParentController marker.
engine::GameObject& Platform(BallStage& s, engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject& platform = s.Box("Platform", center, size, BallStage::LAYER_ELEMENT, "Untagged");
    auto& body = platform.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    platform.AddComponent<ParentController>();
    return platform;
}

TEST_F(BallTest, LandingOnAMovingPlatformRidesIt) {
    engine::GameObject* platform = nullptr;
    // The ball's bottom starts 0.1 above the platform's top and falls onto it.
    Load(
        {0, 1.6f},
        [&](BallStage& s, engine::Scene&) {
            platform = &Platform(s, {0, 0.75f}, {4, 0.5f});
        },
        false);
    ball().ReSetGravity();
    Step(30);
    ASSERT_EQ(ball().transform().parent(), &platform->transform()) << "the ball rides the platform";
    EXPECT_TRUE(hurts.empty());
    // Measured after the landing, so the later check compares the ball's place on the platform and
    // not its place in the world.
    const float offset = position().x - platform->transform().position().x;
    engine::DoMove(stage->runtime().tweens(), platform->transform(), {5, 0.75f}, 1.0f)
        .SetEase(engine::Ease::Linear);
    // Sixty steps of 0.02 s make 1.2 s, enough for the one-second tween to end and the ball to
    // settle.
    Step(60);
    EXPECT_NEAR(platform->transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(position().x - platform->transform().position().x, offset, 0.1f) << "carried along";
    EXPECT_NEAR(bottom(), 1.0f, 0.03f);
}

// The platform's left side is at x = 3 - 1 = 2 and its top at y = 2, so a ball of radius 0.5 on
// the ground stops near x = 1.5.
TEST_F(BallTest, SideContactWithAPlatformDoesNotRideIt) {
    engine::GameObject* platform = nullptr;
    LoadFlat(0, [&](BallStage& s, engine::Scene&) { platform = &Platform(s, {3, 1.0f}, {2, 2}); });
    input().SetHorizontal(1);
    Step(60);
    EXPECT_GT(position().x, 1.4f) << "rolled against the platform's side";
    EXPECT_LT(bottom(), 0.05f);
    EXPECT_EQ(ball().transform().parent(), nullptr) << "ball bottom 2 below the top: a side contact";
}

TEST_F(BallTest, LeavingTheCarrierLetsGo) {
    engine::GameObject* platform = nullptr;
    Load(
        {0, 1.6f},
        [&](BallStage& s, engine::Scene&) {
            s.Ground(0, 100);
            // This platform spans x from -1 to 1, so rolling right takes the ball over its edge.
            platform = &Platform(s, {0, 0.75f}, {2, 0.5f});
        },
        false);
    ball().ReSetGravity();
    Step(30);
    ASSERT_EQ(ball().transform().parent(), &platform->transform());
    input().SetHorizontal(1);
    Step(60);
    EXPECT_EQ(ball().transform().parent(), nullptr);
}

TEST_F(BallTest, EnemyStompedFromAboveDoesNotHurt) {
    Load({0, 2.5f}, [](BallStage& s, engine::Scene&) {
        s.Ground(0, 100);
        engine::GameObject& enemy = s.Box("Enemy", {0, 0.5f}, {1, 1}, BallStage::LAYER_ENEMY, "Enemy");
        enemy.AddComponent<TestDamage>(1);
    });
    Step(40);
    EXPECT_TRUE(hurts.empty()) << "the enemy's own logic handles the stomp";
}

TEST_F(BallTest, EnemyMetFromTheSideHurtsWithKnockBack) {
    LoadFlat(0, [](BallStage& s, engine::Scene&) {
        engine::GameObject& enemy = s.Box("Enemy", {2, 0.5f}, {1, 1}, BallStage::LAYER_ENEMY, "Enemy");
        enemy.AddComponent<TestDamage>(2);
    });
    input().SetHorizontal(1);
    Step(60);
    ASSERT_FALSE(hurts.empty());
    EXPECT_EQ(hurts[0].Dame, 2);
    // The hurt carries the enemy's centre x, 2.0, and not the touching side at 1.5.
    EXPECT_FLOAT_EQ(hurts[0].PosXCollision, 2.0f);
    EXPECT_TRUE(hurts[0].IsJumpReserver);
}

TEST_F(BallTest, WaterReportsItsTopAndDamageAndHurtsNothing) {
    Load({0, 3}, [](BallStage& s, engine::Scene&) {
        engine::GameObject& water = s.Box("Water", {0, 0}, {10, 2}, BallStage::LAYER_TERRAIN, "Water", true);
        water.AddComponent<TestDamage>(3);
    });
    // Forty steps reach the water but end before the sinking delay; WaterDeathTest waits 150 steps
    // for the hurt.
    Step(40);
    ASSERT_EQ(waters.size(), 1u);
    EXPECT_TRUE(waters[0].IsEnter);
    EXPECT_FLOAT_EQ(waters[0].BoundMaxY, 1.0f);
    EXPECT_EQ(waters[0].WaterDame, 3);
    EXPECT_TRUE(hurts.empty()) << "only the water reaction hurts, after the sinking delay";
}

// A bullet moving up into a ball that stands on an element.
class BulletTest : public BallTest {
  protected:
    // The plank's top is 0.6 + 0.1 = 0.7, which is where the ball's bottom sits when its centre is
    // at 1.2. Of the plank, only the layer changes with onElement.
    void Shoot(float bulletX, float bulletY, bool onElement = true) {
        Load({0, 1.2f}, [bulletX, bulletY, onElement](BallStage& s, engine::Scene&) {
            s.Box("Plank", {0, 0.6f}, {4, 0.2f},
                  onElement ? BallStage::LAYER_ELEMENT : BallStage::LAYER_TERRAIN, "Untagged");
            engine::GameObject& bullet =
                s.Box("Bullet", {bulletX, bulletY}, {0.2f, 0.2f}, BallStage::LAYER_ELEMENT, "Bullet", true);
            bullet.AddComponent<TestDamage>(1);
            auto& body = bullet.AddComponent<engine::Rigidbody2D>();
            body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        });
        Step(10);
        ASSERT_EQ(sensing().IsOnElement(), onElement);
    }
    // Finds the bullet by the name given in Shoot, so Shoot has to run first. The body is
    // kinematic, so the plank doesn't stop it: from x = 3 at -6 it covers 7.2 units and ends
    // beyond the ball.
    void Fly(engine::Vector2 velocity) {
        engine::GameObject* bullet = stage->runtime().activeScene().FindRoot("Bullet");
        bullet->GetComponent<engine::Rigidbody2D>()->SetVelocity(velocity);
        Step(60);
    }
};

TEST_F(BulletTest, FromBelowWhileOnAnElementHurts) {
    Shoot(0.3f, -1.0f);
    Fly({0, 5});
    // Off the ball's lowest point, the bullet meets the curved underside with its centre already
    // above the ball's bottom, so the rule hurts.
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_TRUE(hurts[0].IsJumpReserver);
}

TEST_F(BulletTest, BelowTheBallsBottomWhileOnAnElementDoesNot) {
    // The bullet grazes the ball's underside while its centre is below the ball's bottom.
    Shoot(3, 0.655f);
    // The bullet's centre is at 0.655 and its top at 0.755, with the ball's bottom near 0.7
    // between them. The two checks pin that overlap, since a plain miss would leave hurts empty
    // too.
    ASSERT_LT(bottom() - 0.655f, 0.1f) << "the bullet's top reaches above the ball's bottom";
    ASSERT_GT(bottom(), 0.655f);
    Fly({-6, 0});
    EXPECT_TRUE(hurts.empty());
}

// Same path and height with only the layer under the ball changed, which also proves that the
// graze above does touch.
TEST_F(BulletTest, TheSameGrazeOnPlainGroundHurts) {
    Shoot(3, 0.655f, false);
    Fly({-6, 0});
    EXPECT_EQ(hurts.size(), 1u);
}

TEST_F(BulletTest, AboveTheBallsBottomHurts) {
    Shoot(3, 1.2f);
    Fly({-6, 0});
    EXPECT_EQ(hurts.size(), 1u);
}

TEST_F(BallTest, ResetRenderWhileDeadLeavesTheLayer) {
    LoadFlat();
    ball().ChangerRender(5, 2);
    ball().state = Ball::States::Die;
    ball().ResetRender();
    EXPECT_EQ(ball().sortingLayer(), 5);
    ball().state = Ball::States::Live;
    ball().ResetRender();
    EXPECT_EQ(ball().sortingLayer(), ball().rootSortingLayer);
    EXPECT_EQ(ball().sortingOrder(), Ball::ROOT_ORDER_LAYER);
}

}  // namespace
}  // namespace game::testing
