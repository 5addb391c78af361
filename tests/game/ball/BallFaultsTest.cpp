/*
 * Checks that a ball dies once and stays still while dead, whichever of a hurt, a push and a death
 * comes first. The count in GameStatic::HEART decides whether a hit kills, so the last-heart tests
 * set it to 0 before the hit. Some tests let the ball roll or fall into damage, others fire the
 * signals by hand to fix their order within one step. The water and carrier tests go on to the
 * revive popup or the revived ball.
 */
#include <cmath>

#include "BallFixture.h"
#include "game/ball/BallDieCoReaction.h"

namespace game::testing {
namespace {

// The last heart: the profile holds none, so the heart model kills the ball at the first hit that
// empties its blood.
class LastHeartTest : public BallTest {
  protected:
    void KillOnFirstHurt() { GameStatic::HEART.Set(0); }
};

TEST_F(LastHeartTest, AKillingHitDoesNotKnockTheDeadBallAway) {
    LoadFlat(0, [](BallStage& s, engine::Scene&) {
        engine::GameObject& saw = s.Box("Saw", {2, 0.5f}, {1, 1}, BallStage::LAYER_ELEMENT, "Untagged");
        saw.AddComponent<TestDamage>(3);
    });
    KillOnFirstHurt();
    input().SetHorizontal(1);
    // Stops in the step that records the first hurt, so the position taken next is the place of
    // death.
    stage->StepUntil([this] { return !hurts.empty(); }, 100);
    ASSERT_EQ(hurts.size(), 1u);
    ASSERT_EQ(deaths, 1);
    const engine::Vector2 at = position();
    Step(3);
    EXPECT_FALSE(Param(Parameter::BallHurt)) << "no knock-back for the dying ball";
    EXPECT_LT(std::abs(body().velocity().x) + std::abs(body().velocity().y), 1e-3f);
    EXPECT_NEAR(position().x, at.x, 0.02f);
    EXPECT_NEAR(position().y, at.y, 0.02f);
    EXPECT_FALSE(ball().dataBiding()->activeSelf()) << "hidden";
    EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(ball().state, Ball::States::Die);
}

TEST_F(LastHeartTest, NoFurtherHurtForTheSameDeath) {
    engine::GameObject* blade = nullptr;
    LoadFlat(0, [&blade](BallStage& s, engine::Scene&) {
        engine::GameObject& saw = s.Box("Saw", {2, 0.5f}, {1, 1}, BallStage::LAYER_ELEMENT, "Untagged");
        saw.AddComponent<TestDamage>(3);
        // The blade waits at x = -6, behind a ball that rolls right from 0, so the saw gives the
        // first hurt.
        blade = &s.Box("Blade", {-6, 0.5f}, {0.5f, 0.5f}, BallStage::LAYER_ELEMENT, "Untagged", true);
        blade->AddComponent<TestDamage>(1);
        blade->AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    });
    KillOnFirstHurt();
    input().SetHorizontal(1);
    stage->StepUntil([this] { return !hurts.empty(); }, 100);
    ASSERT_EQ(hurts.size(), 1u);
    // A second damaging object sweeps through the dead ball.
    blade->GetComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
    // At 10 units a second, 150 steps of 0.02 s carry the blade 30 units, right through the ball
    // near x = 1.
    Step(150);
    EXPECT_EQ(hurts.size(), 1u) << "no hurt reaches the hearts again for this death";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(revivePopups, 1) << "the death asks for the revive popup once";
}

TEST_F(BallTest, AHurtArrivingAfterTheDeathInTheSameStepDoesNotKnockBack) {
    LoadFlat(0);
    // The heart model hears the hurt first and kills the ball; the hurt reaction hears it after.
    stage->bus().Fire<BallDie>();
    stage->bus().Fire(BallHurt(3, 0.8f, true));
    Step(5);
    EXPECT_FALSE(Param(Parameter::BallHurt));
    EXPECT_LT(std::abs(body().velocity().x), 1e-3f);
    EXPECT_NE(Animation(), "Hurt");
}

TEST_F(BallTest, APushReachingADyingBallDoesNotThrowIt) {
    LoadFlat(0);
    stage->bus().Fire<BallDie>();
    stage->bus().Fire(BallPush(900));
    Step(5);
    EXPECT_FALSE(Param(Parameter::BallPush));
    EXPECT_LT(std::abs(body().velocity().y), 1e-3f);
}

TEST_F(BallTest, AHurtThenDeathInOneStepIsNotKnockedBackLater) {
    LoadFlat(0);
    // Here the hurt is handled while the ball is still alive, and the five steps give a pending
    // knock-back time to show.
    stage->bus().Fire(BallHurt(3, 0.8f, true));
    stage->bus().Fire<BallDie>();
    Step(5);
    EXPECT_FALSE(Param(Parameter::BallHurt));
    EXPECT_LT(std::abs(body().velocity().x), 1e-3f);
}

// Water of any damage value ends in a death.
class WaterDeathTest : public BallTest {
  protected:
    // The surface is at y = 0 and the ground's top at -2, level with the water's bottom.
    void FallIntoWater(int dame) {
        Load({0, 3}, [dame](BallStage& s, engine::Scene&) {
            s.Ground(-2, 40);
            engine::GameObject& water =
                s.Box("Water", {0, -1}, {10, 2}, BallStage::LAYER_TERRAIN, "Water", true);
            water.AddComponent<TestDamage>(dame);
        });
    }
};

TEST_F(WaterDeathTest, ZeroDamageWaterStillKills) {
    FallIntoWater(0);
    Step(150);
    ASSERT_EQ(hurts.size(), 1u);
    // The water's own damage is 0, so the 3 must come from the blood the ball still has.
    EXPECT_EQ(hurts[0].Dame, 3) << "the hurt empties the blood left, so the heart is spent";
    EXPECT_EQ(deaths, 1) << "the sunk ball dies whatever the water's damage";
    Step(60);
    EXPECT_EQ(revivePopups, 1) << "so the level goes on";
}

TEST_F(WaterDeathTest, AKillingWaterHurtDiesOnce) {
    // With no heart left the hurt itself kills, so a second death from the water reaction would
    // make deaths 2.
    GameStatic::HEART.Set(0);
    FallIntoWater(3);
    Step(150);
    EXPECT_EQ(hurts.size(), 1u);
    EXPECT_EQ(deaths, 1) << "the heart model's death is enough";
}

TEST_F(WaterDeathTest, RevivingAtACheckpointDrawsTheBallNormallyAgain) {
    FallIntoWater(0);
    Step();
    const int root = ball().rootSortingLayer;
    // The water spans x from -5 to 5, so a checkpoint at -8 puts the ball clear of it and it
    // doesn't sink again.
    stage->bus().Fire(CheckPointActive({-8, 0.5f, 0}, true));
    // A sorting-layer zone moved the ball's drawing.
    ball().ChangerRender(root + 4, 3);
    Step(150);
    ASSERT_EQ(deaths, 1);
    Step(60);
    ASSERT_EQ(revivePopups, 1);
    EXPECT_EQ(ball().state, Ball::States::Live);
    EXPECT_EQ(ball().sortingLayer(), root) << "Live before ResetRender";
    EXPECT_EQ(ball().sortingOrder(), Ball::ROOT_ORDER_LAYER);
    EXPECT_TRUE(ball().dataBiding()->activeSelf());
    EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(Param(Parameter::BallInWater));
    EXPECT_FALSE(Param(Parameter::BallDie));
    EXPECT_NEAR(position().x, -8, 1e-3f);
    EXPECT_NEAR(ball().transform().rotation(), 0, 1e-3f);
    EXPECT_EQ(Animation(), "Stand_still");
    input().SetHorizontal(-1);
    Step(30);
    EXPECT_LT(body().velocity().x, -2) << "rolls again";
}

TEST_F(BallTest, DeathDetachesFromTheCarrier) {
    engine::GameObject* platform = nullptr;
    Load(
        {0, 1.6f},
        [&](BallStage& s, engine::Scene&) {
            platform = &s.Box("Platform", {0, 0.75f}, {4, 0.5f}, BallStage::LAYER_ELEMENT, "Untagged");
            platform->AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
            platform->AddComponent<ParentController>();
        },
        false);
    ball().ReSetGravity();
    Step(30);
    ASSERT_EQ(ball().transform().parent(), &platform->transform());
    stage->bus().Fire<BallDie>();
    Step();
    EXPECT_EQ(ball().transform().parent(), nullptr);
    // The popup waits for the fallback time. The cast drops a part step, and the 2 extra steps
    // cover that and rounding; a time of 1 s, say, would give 50 + 2 steps.
    Step(static_cast<int>(BallDieCoReaction::DEAD_EFFECT_FALLBACK_TIME / 0.02f) + 2);
    EXPECT_EQ(revivePopups, 1);
}

}  // namespace
}  // namespace game::testing
