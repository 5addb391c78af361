/*
 * Follows the boss through its fight: entrance, walk, straightening, attack, stun, idle, and the
 * hurt and die branches. Tests either let the states run on and time them in frames, or jump to
 * one with GotoState and watch what follows. Evidence comes from the fixture's recorded signals,
 * so a test that counts them clears the record just before the action it is about. The last tests
 * destroy the boss or its map midway and check that nothing scheduled still fires.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "BossFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/boss/AttackDrill.h"
#include "game/boss/BossAttackController.h"
#include "game/boss/IMove.h"

namespace game::testing {
namespace {

// The ball waits against the left wall, out of the boss's way, so the boss walks to that wall.
constexpr float BALL_AT_WALL = 0.6f;

TEST_F(BossTest, TheBossIsInvisibleAndInertUntilTheZoomOutCompletes) {
    LoadArena(BALL_AT_WALL);
    BossController* boss = Boss();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsSetUp());
    EXPECT_EQ(StateName(boss), "appear");
    EXPECT_FALSE(boss->bossRenderer->enabled());
    // The other start signals are each followed by 3 s of steps, longer than the whole entrance,
    // so a boss that reacted to one of them would be caught out of its appear state.
    for (auto state : {SignalStartGame::STATE::LoadSceen, SignalStartGame::STATE::StartZoomOut,
                       SignalStartGame::STATE::FirstMove}) {
        stage->bus().Fire(SignalStartGame(state, 0));
        Step(Seconds(3));
        EXPECT_EQ(StateName(boss), "appear");
        EXPECT_FALSE(boss->bossRenderer->enabled());
    }
    EXPECT_TRUE(signals.hp.empty());
    const float x = boss->transform().position().x;
    ZoomOut();
    // Checked without a step in between: the opening heart count is sent while the zoom-out signal
    // is still being handled.
    ASSERT_EQ(signals.hp.size(), 1u);
    EXPECT_TRUE(signals.hp[0].isStartHeart);
    EXPECT_EQ(signals.hp[0].Heart, 3);
    Step(4);
    EXPECT_TRUE(boss->bossRenderer->enabled()) << "shown 0.05 s after the entrance starts";
    EXPECT_EQ(boss->CurrentAnimation(), "appear");
    const int landing = StepUntil([&] { return signals.shakes > 0; }, Seconds(2));
    EXPECT_EQ(signals.shakes, 1) << "the landing shakes the camera";
    EXPECT_EQ(Playing(&SoundClip::BossJump), 1) << "and thuds";
    // StepUntilState counts from its own start, so the frames up to the landing are added back.
    // The 4 steps taken before that are left out of the sum and fit in the tolerance of 4.
    const int frames = landing + StepUntilState("move", Seconds(4));
    // The entrance (1 s) and the second after it.
    EXPECT_NEAR(frames, Seconds(2), 4);
    EXPECT_FLOAT_EQ(boss->transform().position().x, x) << "it did not move before its entrance ended";
    EXPECT_FALSE(boss->appearState->IsSubscribed());
}

TEST_F(BossTest, TheBossWalksToTheWallStraightensUpAttacksIsStunnedIdlesAndWalksAgain) {
    LoadArena(BALL_AT_WALL);
    BossController* boss = Boss();
    ASSERT_NE(boss, nullptr);
    ZoomOut();
    std::vector<std::pair<std::string, int>> seen;
    // Notes each state once with the frame it was first seen on. It stops at the seventh entry,
    // the second walk, which is needed only to mark where idle ended.
    for (int frame = 0; frame < Seconds(24) && seen.size() < 7; ++frame) {
        const std::string now = StateName(boss);
        if (seen.empty() || seen.back().first != now) seen.push_back({now, frame});
        Step();
    }
    std::vector<std::string> names;
    for (const auto& [name, frame] : seen) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"appear", "move", "fixRotate", "attack", "stun", "idle", "move"}));
    ASSERT_EQ(seen.size(), 7u);
    // The length of entry i is the gap to the entry after it, so span(2) is fixRotate, span(3)
    // attack, span(4) stun and span(5) idle.
    const auto span = [&](std::size_t i) { return seen[i + 1].second - seen[i].second; };
    EXPECT_NEAR(span(2), Seconds(2.0f), 3) << "fix-rotate: 1.5 s still, then 0.5 s straightening";
    // The three-heart attack is the plain timeline: 1.5 s hop, 0.8 s wind-up, 1 s attack, 0.8 s cool-down;
    // each of its five waits ends on a frame.
    EXPECT_NEAR(span(3), Seconds(4.1f), 6);
    EXPECT_NEAR(span(4), Seconds(boss->stunTime), 3);
    EXPECT_NEAR(span(5), Seconds(boss->idleTime), 3);
    EXPECT_TRUE(hurts.empty()) << "the ball by the wall was never touched";
    EXPECT_LT(boss->transform().position().x, 3.0f) << "it stopped a probe's length from the left wall";
}

TEST_F(BossTest, RunningIntoTheBallHurtsItAndTheBossAimsAgain) {
    // The ball lies 5 units to the left, in the boss's path, so the first contact comes from the
    // walk itself.
    LoadArena(7, 12);
    BossController* boss = Boss();
    ZoomOut();
    StepUntilState("move", Seconds(3));
    StepUntil([&] { return !hurts.empty(); }, Seconds(3));
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_EQ(hurts[0].Dame, boss->Dame);
    EXPECT_EQ(StateName(boss), "move") << "it walks on at the ball";
    Step(Seconds(1));
    const float ballX = BallAt().x;
    const float dx = boss->move->GetDirection().x;
    // Compares sides, not positions: the contact may have knocked the ball either way, and the
    // test holds for both.
    EXPECT_EQ(dx > 0, ballX > boss->transform().position().x) << "re-aimed at the ball's side";
}

TEST_F(BossTest, ABossWithoutAttacksIsStunnedAtOnceAtItsTurnToAttack) {
    LoadArena(20, 12);
    BossController* boss = Boss();
    ZoomOut();
    StepUntilState("move", Seconds(3));
    // Emptied only once the boss is set up and walking, so the attack state itself has to cope
    // with an empty list.
    boss->attacks.clear();
    boss->GotoState(boss->attackState.get());
    Step();
    EXPECT_EQ(StateName(boss), "stun");
}

TEST_F(BossTest, AFlyingBossWithoutADrillLeavesIdleByTheTimer) {
    LoadArena(20, 12, "ArenaBossFly");
    BossController* boss = Boss();
    ASSERT_TRUE(boss->IsSetUp());
    ZoomOut();
    StepUntilState("move", Seconds(3));
    boss->GotoState(boss->idleState.get());
    // The cap is 2 s longer than the idle time, so a boss that is late shows up as a wrong frame
    // count.
    EXPECT_NEAR(StepUntilState("move", Seconds(boss->idleTime + 2)), Seconds(boss->idleTime), 2);
}

class BossStunTest : public BossTest {
  protected:
    // The boss stunned in the middle of the arena, the ball far to its right.
    BossController* Stunned(int heart = 3) {
        LoadArena(20, 10);
        BossController* boss = Boss();
        ZoomOut();
        StepUntilState("move", Seconds(3));
        // Written straight to the field, so no heart signal goes out for it. The record still
        // holds the opening one, which is why tests that count signals clear it.
        boss->Heart = heart;
        boss->GotoState(boss->stunState.get());
        Step(2);
        return boss;
    }
    // Fills in only the object and its collider; the other fields keep their defaults, so the
    // ball's real position has to be set separately.
    engine::Collision2D BallContact() {
        engine::Collision2D c;
        c.gameObject = &stage->ball().gameObject();
        c.collider = stage->ball().gameObject().GetComponent<engine::Collider2D>();
        return c;
    }
};

TEST_F(BossStunTest, LandingOnTheStunnedBossTakesAHeartDropsItsCoinsAndWinces) {
    BossController* boss = Stunned();
    ASSERT_EQ(StateName(boss), "stun");
    EXPECT_TRUE(boss->stunEffect.Get()->activeSelf()) << "stars over its head";
    signals = {};
    DropBallOnBoss();
    StepUntilState("hurt", 60);
    ASSERT_EQ(StateName(boss), "hurt");
    EXPECT_EQ(boss->Heart, 2);
    EXPECT_EQ(signals.hurt, 1);
    ASSERT_EQ(signals.hp.size(), 1u);
    EXPECT_EQ(signals.hp[0].Heart, 2);
    EXPECT_FALSE(signals.hp[0].isStartHeart);
    ASSERT_EQ(signals.drops.size(), 1u) << "the template drops 3 coins at 2 hearts";
    EXPECT_EQ(signals.drops[0].number, 3);
    EXPECT_TRUE(hurts.empty()) << "a stomp does not hurt the ball";
    EXPECT_FALSE(boss->stunEffect.Get()->activeSelf());
    // The wince lasts half a second, 25 frames, before idle.
    EXPECT_NEAR(StepUntilState("idle", 60), Seconds(0.5f), 2);
}

TEST_F(BossStunTest, TwoContactsInOneStepCostTheBossOneHeart) {
    BossController* boss = Stunned();
    DropBallOnBoss();
    signals = {};
    const engine::Collision2D c = BallContact();
    // Both calls come before any step, as when the ball touches two spots at once. The first
    // already takes the heart and leaves the stun, and the second must find nothing more to take.
    boss->OnCollisionEnter2D(c);
    boss->OnCollisionEnter2D(c);
    EXPECT_EQ(boss->Heart, 2);
    EXPECT_EQ(signals.hurt, 1);
}

TEST_F(BossStunTest, TouchedFromTheSideTheStunnedBossHurtsTheBall) {
    BossController* boss = Stunned();
    const engine::Vector3 at = boss->transform().position();
    PutBall({at.x + 3, FLOOR + 0.5f});
    // The ball is rolled into the boss at floor level, so the contact comes from the side. The
    // input is released afterwards so that it doesn't go on pushing.
    stage->input().SetHorizontal(-1);
    StepUntil([&] { return !hurts.empty(); }, 120);
    stage->input().SetHorizontal(0);
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_EQ(hurts[0].Dame, boss->Dame);
    EXPECT_EQ(boss->Heart, 3);
    EXPECT_EQ(StateName(boss), "stun");
}

TEST_F(BossStunTest, TheLastHeartGoesStraightToDieWhichOpensTheGatePaysOnceAndRemovesTheBoss) {
    BossController* boss = Stunned(1);
    // The raw pointer is of no use once the boss is destroyed, while the handle then gives null,
    // which is what the wait below looks for.
    engine::ObjectHandle object = boss->gameObject().Handle();
    signals = {};
    DropBallOnBoss();
    StepUntilState("die", 60);
    ASSERT_EQ(StateName(boss), "die");
    EXPECT_EQ(boss->Heart, 0);
    EXPECT_EQ(signals.hurt, 1);
    ASSERT_EQ(signals.hp.size(), 1u);
    EXPECT_EQ(signals.hp[0].Heart, 0);
    ASSERT_EQ(signals.drops.size(), 1u);
    EXPECT_EQ(signals.drops[0].number, 8) << "the whole largest drop at 0 hearts";
    ASSERT_EQ(signals.gates.size(), 1u);
    EXPECT_FALSE(signals.gates[0].isClose);
    EXPECT_FLOAT_EQ(signals.gates[0].delayTime, 5);
    ASSERT_EQ(enemyDies.size(), 1u);
    EXPECT_EQ(enemyDies[0].Reward, boss->Reward);
    EXPECT_EQ(signals.defeats, 1);
    EXPECT_FALSE(boss->_collider2D->enabled());
    StepUntil([&] { return object.Get() == nullptr; }, Seconds(3));
    EXPECT_EQ(object.Get(), nullptr) << "destroyed when its die animation ended";
    // Repeated after the removal, because the end of the die animation must not count the defeat
    // or pay the reward a second time.
    EXPECT_EQ(signals.defeats, 1);
    EXPECT_EQ(enemyDies.size(), 1u);
}

TEST_F(BossStunTest, AfterAStunWithARecordTheBossIdlesThroughItsAfterAnimation) {
    BossController* boss = Stunned();
    // Switched off first, as an attack may leave it, so that finding it on later proves the stun
    // state restored it.
    boss->_collider2D->SetEnabled(false);
    // The record travels as std::any through GotoState. Its last two values ask for an animation
    // after the stun, and the name \"jump\" is handed on to idle.
    boss->GotoState(boss->stunState.get(), std::any(AttackDrill::AfterAttack(false, "", true, "jump")));
    EXPECT_FALSE(boss->stunEffect.Get()->activeSelf()) << "no before-stun animation: no stars";
    Step(Seconds(0.5f) + 2);
    EXPECT_TRUE(boss->_collider2D->enabled()) << "0.5 s later the collider is back";
    StepUntilState("idle", Seconds(boss->stunTime + 1));
    ASSERT_EQ(StateName(boss), "idle");
    EXPECT_EQ(boss->CurrentAnimation(), "jump");
    // The idle timer stands at 0 while the after animation plays; the switch to the idle animation
    // follows once it has ended.
    EXPECT_FLOAT_EQ(boss->idleState->countIdleTime, 0);
    StepUntil([&] { return boss->CurrentAnimation() == boss->ANIM_IDLE; }, Seconds(1));
    EXPECT_EQ(boss->CurrentAnimation(), boss->ANIM_IDLE);
}

// Waits for an animation that is missing never hang: the boss goes on at once.
TEST_F(BossTest, MissingAnimationsNeverHoldTheBossUp) {
    LoadArena(20, 10);
    BossController* boss = Boss();
    boss->ANIM_APPEAR = "no-such-entrance";
    boss->ANIM_DIE = "no-such-death";
    engine::ObjectHandle object = boss->gameObject().Handle();
    ZoomOut();
    // Of the usual 2 s only the pause after the entrance is left, as the 1 s animation is passed
    // over.
    EXPECT_NEAR(StepUntilState("move", Seconds(3)), Seconds(1), 2) << "the entrance is skipped";
    boss->GotoState(boss->idleState.get(), std::any(std::string("no-such-pose")));
    Step();
    EXPECT_EQ(boss->CurrentAnimation(), boss->ANIM_IDLE)
        << "idle entered with a missing animation idles at once";
    boss->Heart = 1;
    boss->GotoState(boss->dieState.get());
    Step(2);
    EXPECT_EQ(object.Get(), nullptr) << "a missing die animation removes the boss at once";
}

// One moment at which to destroy the boss: the state to reach and the longest time to wait for it.
// Negative seconds mean that the zoom-out is not fired at all.
struct Phase {
    const char* name;
    float seconds;  // after the zoom-out
};

class BossGoneTest : public BossTest, public ::testing::WithParamInterface<Phase> {};

// Whenever the boss goes (with its level), nothing it scheduled fires and nothing it subscribed stays.
TEST_P(BossGoneTest, ABossDestroyedMidFightLeavesNothingBehind) {
    LoadArena(BALL_AT_WALL);
    BossController* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // For a negative time the boss is destroyed while still waiting for the signal, the case in
    // which a leftover subscription would matter most.
    if (GetParam().seconds >= 0) {
        ZoomOut();
        StepUntilState(GetParam().name, Seconds(GetParam().seconds));
        ASSERT_EQ(StateName(boss), GetParam().name);
    }
    Step(3);
    stage->runtime().Destroy(boss->gameObject());
    Step();
    signals = {};
    // The zoom-out is fired again so that an entrance still subscribed would answer with a heart
    // signal. The 12 s that follow outlast the waits of any one state seen in the fight.
    ZoomOut();
    Step(Seconds(12));
    EXPECT_TRUE(signals.hp.empty());
    EXPECT_EQ(signals.shakes, 0);
    for (const auto& gate : signals.gates) EXPECT_TRUE(gate.isClose) << "only the level's own closing";
    EXPECT_TRUE(hurts.empty());
}

const Phase PHASES[] = {{"appear", -1},   {"appear", 0.5f}, {"move", 3},
                        {"fixRotate", 8}, {"attack", 10},   {"stun", 15}};

// The index keeps names unique where a state is listed twice: the first two become
// appearBeforeZoom0 and appear1. GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Phases, BossGoneTest, ::testing::ValuesIn(PHASES), [](const auto& info) {
    return std::string(info.param.name) + (info.param.seconds < 0 ? "BeforeZoom" : "") +
           std::to_string(info.index);
});

TEST_F(BossTest, ALevelLeftMidAttackFiresNothing) {
    LoadArena(BALL_AT_WALL);
    ZoomOut();
    // Returns as soon as the attack begins, with its 1.5 s hop still ahead, so the landing that
    // shakes the camera is pending when the map goes.
    StepUntilState("attack", Seconds(10));
    ASSERT_EQ(StateName(Boss()), "attack");
    // Destroys the map's root instead of the boss, so the boss goes as part of its level.
    stage->runtime().Destroy(*mapRoot.Get());
    Step();
    signals = {};
    Step(Seconds(6));
    EXPECT_EQ(signals.shakes, 0) << "the landing of the hop never comes";
}

}  // namespace
}  // namespace game::testing
