/*
 * Puts a ball in a small physics stage, drives it with key input and bus events, and checks its
 * velocity, height, animator parameters and the events it sends back. A fired event reaches its
 * handlers at once, so parameters and faces can be checked right after Fire, while a force shows
 * in the velocity only after the next Step. Many limits are therefore frame counts at 50 steps a
 * second. The drowning and finish tests also read game-wide statics, which they set themselves
 * before the ball acts.
 */
#include <cmath>

#include "BallFixture.h"
#include "game/economy/UserHeartInGame.h"

namespace game::testing {
namespace {

// Seconds in one physics step. A force applied for one step changes the velocity by force * DT /
// mass, which the expected speeds below rely on, and 50 steps make one second.
constexpr float DT = 0.02f;

// Steps `frames` frames and gives the heights of the ball's bottom at each landing-to-landing apex.
std::vector<float> Apexes(BallStage& stage, int frames, const std::function<float()>& bottom) {
    std::vector<float> apexes;
    float apex = 0;
    bool flying = false;
    for (int i = 0; i < frames; ++i) {
        stage.Step();
        const float h = bottom();
        // Two thresholds keep small contact jitter from counting as a jump: a flight begins above
        // 0.1 and ends below 0.02, and heights between the two change only the running maximum, if
        // anything.
        if (h > 0.1f) {
            flying = true;
            apex = std::max(apex, h);
        } else if (flying && h < 0.02f) {
            apexes.push_back(apex);
            apex = 0;
            flying = false;
        }
    }
    // A flight still under way when the frames run out is dropped, so the list holds finished
    // jumps only.
    return apexes;
}

TEST_F(BallTest, HoldingJumpJumpsOncePerLanding) {
    LoadFlat();
    input().SetVertical(1);
    // 250 frames are 5 s. A jump about 2.75 high under a gravity of 24.5 lasts roughly 0.95 s,
    // which leaves room for five flights, at least four of them finished.
    const std::vector<float> apexes = Apexes(*stage, 250, [this] { return bottom(); });
    ASSERT_GE(apexes.size(), 4u) << "a jump at every landing";
    for (float apex : apexes) EXPECT_NEAR(apex, apexes[0], 0.05f) << "each with one impulse";
    EXPECT_GT(apexes[0], 2.5f);
    EXPECT_LT(apexes[0], 3.0f);
}

TEST_F(BallTest, APressWhileRisingDoesNothing) {
    LoadFlat();
    input().SetVertical(1);
    Step(1);  // read at the start of the physics step that jumps
    input().SetVertical(0);
    const float v0 = body().velocity().y;
    // The jump force acts for a single step, and gravity (9.81 at a scale of 2.5) already takes
    // 0.49 off in that same step.
    EXPECT_NEAR(v0, settings().jumpSpeed * DT / body().mass() - 9.81f * 2.5f * DT, 0.05f);
    Step(3);
    // The second press must come while the ball still rises at least this fast; otherwise the test
    // would not exercise the block on jumping.
    ASSERT_GE(body().velocity().y, settings().limitJumpSpeed);
    const float before = body().velocity().y;
    input().SetVertical(1);
    Step(2);
    input().SetVertical(0);
    // With gravity alone the two steps take about 0.98 off the speed; a second impulse would raise
    // it.
    EXPECT_LT(body().velocity().y, before) << "no second impulse while rising";
}

TEST_F(BallTest, RollingHasATopSpeed) {
    LoadFlat();
    input().SetHorizontal(1);
    Step(150);
    // The top speed is checked as a band around the limit, from 0.5 under to 0.6 over, so a slight
    // overshoot is accepted.
    EXPECT_GT(body().velocity().x, settings().limitMoveSpeed - 0.5f);
    EXPECT_LT(body().velocity().x, settings().limitMoveSpeed + 0.6f);
    input().SetHorizontal(0);
    Step(60);
    EXPECT_LT(std::abs(body().velocity().x), 0.1f) << "comes to rest about a second after letting go";
}

TEST_F(BallTest, KnockBackGoesAwayFromTheSource) {
    LoadFlat(0);
    // The arguments are the damage, the x of the source and whether the hurt throws the ball back.
    stage->bus().Fire(BallHurt(1, 0.8f, true));
    EXPECT_EQ(Animation(), "Hurt");
    Step();
    EXPECT_LT(body().velocity().x, -5) << "source on the right: thrown left";
    EXPECT_GT(body().velocity().y, 5) << "and up";
    EXPECT_TRUE(Param(Parameter::BallHurt));
    // StepUntil stops as soon as the condition holds, so a count equal to the limit is read as the
    // condition never having come true.
    const int frames = stage->StepUntil([this] { return !Param(Parameter::BallHurt); }, 200);
    EXPECT_LT(frames, 200) << "the hurt phase ends on landing";
    EXPECT_EQ(Animation(), "Stand_still");
}

TEST_F(BallTest, KnockBackFromTheLeftGoesRight) {
    LoadFlat(0);
    stage->bus().Fire(BallHurt(1, -0.8f, true));
    Step();
    EXPECT_GT(body().velocity().x, 5);
}

TEST_F(BallTest, KnockBackFromDirectlyAboveGoesLeft) {
    LoadFlat(0);
    // Passing the ball's own x gives an exact tie, the one case where neither side is the obvious
    // one.
    stage->bus().Fire(BallHurt(1, position().x, true));
    Step();
    EXPECT_LT(body().velocity().x, -5) << "BallIsInLeft holds for an equal x";
}

TEST_F(BallTest, HurtInMidAirBlocksRollingAndJumpingUntilLanding) {
    LoadFlat(0);
    input().SetVertical(1);
    // One step with the button down is enough to start the jump. Letting go and waiting ten more
    // steps (0.2 s) leaves the ball well off the ground when the hurt arrives.
    Step();
    input().SetVertical(0);
    Step(10);
    stage->bus().Fire(BallHurt(1, position().x + 1, true));
    Step();
    const float vx = body().velocity().x;
    EXPECT_LT(vx, -5) << "knocked back at once";
    // Both buttons stay held from here on, through the landing, so the jump checked at the end
    // needs no new press.
    input().SetHorizontal(1);
    input().SetVertical(1);
    Step(5);
    EXPECT_LT(body().velocity().x, vx + 0.5f) << "no rolling while hurt";
    stage->StepUntil([this] { return !Param(Parameter::BallHurt); }, 300);
    // 0.6 s after landing is still inside a full jump's flight of about 0.95 s, so the ball is
    // caught in the air.
    Step(30);
    EXPECT_GT(bottom(), 0.5f) << "jumping again after landing";
}

// Water hurts without a knock-back; there is no hurt clip in the sound set, so nothing is heard either.
TEST_F(BallTest, AHurtWithoutKnockBackNeitherThrowsTheBallNorStartsTheHurtPhase) {
    LoadFlat(0);
    const std::string before = Animation();
    stage->bus().Fire(BallHurt(1, 3, false));
    // Checked both right after the event and five steps later, so a phase that started late would
    // be noticed as well.
    EXPECT_FALSE(Param(Parameter::BallHurt));
    Step(5);
    EXPECT_FALSE(Param(Parameter::BallHurt));
    EXPECT_EQ(Animation(), before) << "no hurt face";
    EXPECT_LT(std::abs(body().velocity().x), 0.01f);
    EXPECT_LT(bottom(), 0.02f) << "still on the ground";
}

TEST_F(BallTest, KillBounceBlocksJumpingButNotRolling) {
    LoadFlat(0);
    stage->bus().Fire(EnemyDie(10, {0, 0, 0}));
    EXPECT_TRUE(Param(Parameter::BallKill));
    Step();
    // The bounce is a one-step upward force like the jump, with its own strength.
    EXPECT_NEAR(body().velocity().y, settings().jumpKillSpeed * DT - 9.81f * 2.5f * DT, 0.05f);
    input().SetHorizontal(1);
    input().SetVertical(1);
    float apex = 0;
    int frames = 0;
    // Stepped by hand instead of with StepUntil because the highest point on the way is needed.
    // The cap of 200 frames keeps the loop finite if the parameter is never cleared.
    while (frames < 200 && Param(Parameter::BallKill)) {
        Step();
        ++frames;
        apex = std::max(apex, bottom());
    }
    EXPECT_LT(frames, 200);
    EXPECT_GT(body().velocity().x, 1) << "rolling went on during the bounce";
    const float killApex = apex;
    // This band lies below the 2.5 to 3.0 of a full jump, which is what lets the last check tell a
    // bounce from a jump.
    EXPECT_GT(killApex, 1.5f);
    EXPECT_LT(killApex, 2.2f);
    // Once landed, the held jump button jumps again, with a full jump.
    apex = 0;
    // 60 steps are 1.2 s, longer than one full flight, so the top of the next jump is included.
    for (int i = 0; i < 60; ++i) {
        Step();
        apex = std::max(apex, bottom());
    }
    EXPECT_GT(apex, killApex + 0.5f);
}

TEST_F(BallTest, BossHurtBouncesToo) {
    LoadFlat(0);
    stage->bus().Fire<SignalBossHurt>();
    Step();
    EXPECT_GT(body().velocity().y, 5);
}

TEST_F(BallTest, PushWhileFlyingFromAPushIsIgnored) {
    LoadFlat(0);
    stage->bus().Fire(BallPush(500));
    Step();
    // 500 * 0.02 is 10, less 0.49 for gravity, so about 9.51.
    EXPECT_NEAR(body().velocity().y, 500 * DT - 9.81f * 2.5f * DT, 0.05f);
    Step(5);
    const float v = body().velocity().y;
    stage->bus().Fire(BallPush(900));
    Step();
    // After five steps the ball still rises at about 7. An accepted second push would give about
    // 17.5; an ignored one leaves gravity to take off another 0.49.
    EXPECT_LT(body().velocity().y, v) << "ignored";
}

TEST_F(BallTest, PushWhileBouncingOffAnEnemyIsApplied) {
    LoadFlat(0);
    stage->bus().Fire(EnemyDie(10, {0, 0, 0}));
    Step(5);
    stage->bus().Fire(BallPush(900));
    Step();
    // The expected 17.51 has no share of the bounce speed left after five steps, so the push
    // replaces the vertical speed instead of adding to it.
    EXPECT_NEAR(body().velocity().y, 900 * DT - 9.81f * 2.5f * DT, 0.05f);
}

// Standing on a crate tagged "Crate" against a wall on the right.
TEST_F(BallTest, PressingIntoAWallOnACrateSpins) {
    // The crate's top is at 1, so a ball of radius 0.5 starts resting on it. The wall's left face
    // is at 1.05 - 0.25 = 0.8, which stops the ball's centre at 0.3.
    Load({0, 1.5f}, [](BallStage& s, engine::Scene&) {
        s.Ground(0, 40);
        s.Box("Crate", {0, 0.5f}, {2, 1}, BallStage::LAYER_ELEMENT, "Crate");
        s.Box("Wall", {1.05f, 3}, {0.5f, 4}, BallStage::LAYER_TERRAIN, "Terrain");
    });
    Step(10);
    input().SetHorizontal(1);
    Step(40);
    ASSERT_TRUE(Param(Parameter::BallAboveElement));
    ASSERT_TRUE(Param(Parameter::BallDontCanMove));
    const float before = body().rotation();
    Step(10);
    // Clockwise is the negative direction, so ten steps must lower the rotation by about 10 *
    // moveRotate, with 1 to spare.
    EXPECT_LT(body().rotation(), before - 10 * settings().moveRotate + 1) << "turned clockwise in place";
    EXPECT_NEAR(position().x, 0.3f, 0.05f) << "against the wall";
}

TEST_F(BallTest, PressingIntoAWallOnPlainGroundDoesNotSpin) {
    Load({0, 0.5f}, [](BallStage& s, engine::Scene&) {
        s.Ground(0, 40);
        s.Box("Wall", {1.05f, 2}, {0.5f, 4}, BallStage::LAYER_TERRAIN, "Terrain");
    });
    Step(10);
    input().SetHorizontal(1);
    Step(20);
    EXPECT_FALSE(Param(Parameter::BallAboveElement));
    // Spinning in place would turn the ball by moveRotate in each step against the wall; less than
    // three steps' worth shows that this did not happen.
    EXPECT_GT(body().rotation(), -3 * settings().moveRotate) << "only what rolling into the wall gives";
}

TEST_F(BallTest, TheFinishFlightFiresExactlyOneFinishEvent) {
    LoadFlat(0);
    // Set here so that the level number carried by the finish event can be recognised.
    GameStatic::CUR_LEVEL = 4;
    stage->bus().Fire(FlyToFinishEvent({5, 3}));
    // Fired while the first flight is under way. Landing at (5, 3) with a single finish event
    // shows that it changes neither the target nor the count.
    stage->bus().Fire(FlyToFinishEvent({9, 9}));
    EXPECT_TRUE(Param(Parameter::BallFlyToFinish));
    // A static body is moved by neither gravity nor the held input, so the flight alone decides
    // where the ball goes.
    EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Static);
    input().SetHorizontal(1);
    // 49 steps are 0.98 s, just short of the end; the two further steps make 1.02 s.
    Step(49);
    EXPECT_TRUE(finishes.empty()) << "the flight lasts 1 s";
    Step(2);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(finishes[0].IsVictory);
    EXPECT_EQ(finishes[0].IdLevel, 4);
    EXPECT_EQ(finishes[0].Star, 3);
    EXPECT_NEAR(position().x, 5, 1e-3f);
    EXPECT_NEAR(position().y, 3, 1e-3f);
    EXPECT_NEAR(ball().transform().localScale().x, 0, 1e-4f);
    Step(100);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(BallTest, FallingIntoWaterSinksAtOnceAndHurtsOnce) {
    Load({0, 3}, [](BallStage& s, engine::Scene&) {
        s.Ground(-2, 40);
        // The water is a trigger from y -2 to 0, so the ball falls into it instead of landing on
        // top.
        engine::GameObject& water = s.Box("Water", {0, -1}, {10, 2}, BallStage::LAYER_TERRAIN, "Water", true);
        water.AddComponent<TestDamage>(3);
    });
    const int frames = stage->StepUntil([this] { return Param(Parameter::BallInWater); }, 200);
    ASSERT_LT(frames, 200);
    ASSERT_EQ(waters.size(), 1u);
    Step();
    EXPECT_EQ(ball().state, Ball::States::Die);
    // With the step above this makes 73 steps, or 1.46 s after sinking; five more pass the 75
    // steps of the delay.
    Step(72);
    EXPECT_TRUE(hurts.empty());
    Step(5);
    ASSERT_EQ(hurts.size(), 1u) << "1.5 s after sinking";
    EXPECT_EQ(hurts[0].Dame, 3);
    EXPECT_FALSE(hurts[0].IsJumpReserver);
    EXPECT_FLOAT_EQ(hurts[0].PosXCollision, 0);
    Step(100);
    EXPECT_EQ(hurts.size(), 1u);
    input().SetHorizontal(1);
    Step(5);
    EXPECT_LT(std::abs(body().velocity().x), 0.2f) << "no rolling while sinking";
}

// Drowning goes through the heart model: one heart spent and marked lost, one death, whatever the
// water's damage and however much blood is left.
TEST_F(BallTest, SinkingSpendsExactlyOneHeartAndDiesOnce) {
    struct Case {
        int waterDame, hearts, bloodLostBefore;
        int heartsAfter;
    };
    for (const Case& c : {Case{1, 3, 0, 2}, Case{3, 3, 0, 2}, Case{1, 3, 2, 2}, Case{1, 1, 0, 0}, Case{5, 2, 0, 1}}) {
        SCOPED_TRACE("dame " + std::to_string(c.waterDame) + ", hearts " + std::to_string(c.hearts) +
                     ", blood lost " + std::to_string(c.bloodLostBefore));
        // The test framework runs these only once around the whole test, so each case rebuilds the
        // stage itself and then clears what the previous case counted.
        TearDown();
        SetUp();
        deaths = 0;
        hurts.clear();
        // The statics are set before Load so that whatever the scene builds already sees this
        // case's values.
        GameStatic::HEART.Set(c.hearts);
        GameStatic::IS_LOSE_HEART = false;
        Load({0, 3}, [&c](BallStage& s, engine::Scene&) {
            s.Ground(-2, 40);
            engine::GameObject& water = s.Box("Water", {0, -1}, {10, 2}, BallStage::LAYER_TERRAIN, "Water", true);
            water.AddComponent<TestDamage>(c.waterDame);
        });
        UserHeartInGame& heart = stage->scene().Resolve<UserHeartInGame>();
        // Blood is taken away after loading but before the ball reaches the water. In the case {1,
        // 3, 2, 2} two points are gone beforehand and the drowning still costs one heart, from 3
        // to 2.
        heart.Blood -= c.bloodLostBefore;
        stage->StepUntil([this] { return Param(Parameter::BallInWater); }, 200);
        // Two seconds, enough to pass the 1.5 s between sinking and the hurt.
        Step(100);
        EXPECT_EQ(GameStatic::HEART.Get(), c.heartsAfter);
        EXPECT_TRUE(GameStatic::IS_LOSE_HEART) << "the finish must not claim a level without a lost heart";
        EXPECT_EQ(deaths, 1);
        ASSERT_EQ(hurts.size(), 1u);
    }
}

TEST_F(BallTest, ABallOnAFloatingElementIsWatchedUntilTheWaterRisesOverIt) {
    engine::GameObject* raft = nullptr;
    // The ball's centre at 1.45 puts its bottom at 0.95, exactly on the raft. Its sinking limit is
    // then 1.25, above the water's top at 1.0.
    Load({0, 1.45f}, [&raft](BallStage& s, engine::Scene&) {
        s.Ground(-3, 40);
        engine::GameObject& water = s.Box("Water", {0, 0}, {10, 2}, BallStage::LAYER_TERRAIN, "Water", true);
        water.AddComponent<TestDamage>(3);
        // A raft whose top (0.95) is just under the water's top (1.0): the ball on it touches the water.
        raft = &s.Box("Raft", {0, 0.75f}, {3, 0.4f}, BallStage::LAYER_ELEMENT, "Untagged");
    });
    Step(60);
    ASSERT_EQ(waters.size(), 1u);
    EXPECT_TRUE(sensing().IsOnElement());
    EXPECT_FALSE(Param(Parameter::BallInWater)) << "the water's top is below the ball's centre - 0.2";
    EXPECT_TRUE(sensing().IsInWaterArea());
    // The raft goes under: once the water's top is above the ball's centre - 0.2, the ball sinks.
    raft->transform().SetPosition({0, 0.2f, 0});
    body().WakeUp();  // a teleported static raft does not wake what rested on it
    const int frames = stage->StepUntil([this] { return Param(Parameter::BallInWater); }, 100);
    EXPECT_LT(frames, 100);
    EXPECT_GT(ball().bounds().center.y - 0.2f, 0.75f) << "sank before reaching the lowered raft";
}

// Pick takes the candidate names, a raw random number that wraps around the list, and a test for
// which names exist. A missing pick gives way to a candidate that exists, and the result is empty
// when there is none.
TEST(BallDataBidingPick, RandomPickWithFallback) {
    auto only = [](const std::string& n) { return n == "Laugh_3"; };
    EXPECT_EQ(BallDataBiding::Pick({"Cool", "Laugh_3"}, 0, only), "Laugh_3") << "Cool is missing";
    EXPECT_EQ(BallDataBiding::Pick({"Cool", "Laugh_3"}, 1, only), "Laugh_3");
    EXPECT_EQ(BallDataBiding::Pick({"Cool"}, 7, only), "");
    auto all = [](const std::string&) { return true; };
    EXPECT_EQ(BallDataBiding::Pick({"a", "b", "c"}, 998, all), "c") << "998 mod 3 = 2";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(BallTest, TheFinishCountsTheStarsAtTheEndOfTheFlight) {
    LoadFlat(0);
    stage->bus().Fire(FlyToFinishEvent({5, 3}));
    Step(10);
    // A coin that appears during the flight is still left when the flight ends.
    stage->bus().Fire(SignalCollectCoinIngame(0, {0, 0, 0}, 7, SignalCollectCoinIngame::State::Create));
    // With the ten steps before, 55 steps or 1.1 s, just past the end of the flight.
    Step(45);
    ASSERT_EQ(finishes.size(), 1u);
    // One coin left over costs one of the three stars, although it did not exist when the flight
    // began.
    EXPECT_EQ(finishes[0].Star, 2);
}

TEST_F(BallTest, SleepKeepsTheVelocityForAwake) {
    LoadFlat(0);
    body().SetVelocity({3, 1});
    movement().Sleep();
    EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Kinematic);
    const engine::Vector2 at = position();
    Step(10);
    // A kinematic body still moves with any velocity left on it: 3 units a second over 0.2 s would
    // carry it 0.6. Holding still means the velocity was taken off the body and kept elsewhere.
    EXPECT_NEAR(position().x, at.x, 1e-4f) << "held still during the cut scene";
    movement().Awake();
    EXPECT_EQ(body().bodyType(), engine::RigidbodyType2D::Dynamic);
    // No step runs between Awake and these checks, so gravity has not yet changed the restored
    // velocity.
    EXPECT_NEAR(body().velocity().x, 3, 1e-4f);
    EXPECT_NEAR(body().velocity().y, 1, 1e-4f);
}

TEST_F(BallTest, NoRollingDuringACutScene) {
    LoadFlat(0);
    // Only the parameter is set here, without movement().Sleep(), so the test covers the block on
    // input and not a frozen body.
    reactions().SetBool(Parameter::CutScene, true);
    input().SetHorizontal(1);
    input().SetVertical(1);
    Step(30);
    EXPECT_LT(std::abs(body().velocity().x), 0.01f);
    EXPECT_LT(bottom(), 0.05f);
}

}  // namespace
}  // namespace game::testing
