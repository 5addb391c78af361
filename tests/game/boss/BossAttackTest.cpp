/*
 * Runs boss attacks one at a time in a loaded arena and checks how long they take, where they move
 * the boss, what they drop and which stretch of ground they may use. A test usually takes a boss
 * with no active state from Ready, picks one attack component by exact type, overwrites its public
 * timing fields and then calls StartAttack. The fields have to be set before that call, since the
 * checks measure from it. Time passes only through Step and its relatives, so durations are
 * compared as frame counts with a few frames of tolerance. The range tests build their own map
 * instead, because they also need an arena without walls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "BossFixture.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/AttackFollowBall.h"
#include "game/boss/AttackMix.h"
#include "game/boss/BossAttackController.h"
#include "game/enemy/EnemyFallFromSkyState.h"

namespace game::testing {
namespace {

// An attack run by hand on a boss whose state machine is stopped, so only the attack acts.
class BossAttackTest : public BossTest {
  protected:
    // Hands back a boss that stands in the arena with no state. The wait for "move" lets the
    // entrance finish first, and the half second after GotoState(nullptr) lets leftover movement
    // settle before a test records a starting position.
    BossController* Ready(float ballX = 20, float bossX = 12, const std::string& kind = "ArenaBoss") {
        LoadArena(ballX, bossX, kind);
        BossController* boss = Boss();
        ZoomOut();
        StepUntilState("move", Seconds(3));
        boss->GotoState(nullptr);
        Step(Seconds(0.5f));
        return boss;
    }
    template <class A>
    A* Attack(BossController* boss) {
        // GetComponents can also return classes derived from A, so the dynamic type is compared.
        // Without this, asking for the plain BossAttackController could yield a more special
        // attack. The result is null if no component has exactly that type.
        for (A* a : boss->gameObject().GetComponents<A>())
            if (typeid(*a) == typeid(A)) return a;
        return nullptr;
    }
    // Frames until `attack` completes, at most `maxFrames`.
    int RunToCompletion(IAttack& attack, int maxFrames) {
        // The returned count doesn't say whether the attack finished or the limit ran out, so
        // callers check IsAttackCompleted as well.
        attack.StartAttack();
        return StepUntil([&] { return attack.IsAttackCompleted(); }, maxFrames);
    }
};

struct TimelineCase {
    const char* name;
    bool isJumping;
    float attackDelayTime, attackTime, afterATKTime;
    float seconds;  // until complete
    int shakes;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class TimelineTest : public BossAttackTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineTest, EachPhaseTakesItsTime) {
    BossController* boss = Ready();
    auto* attack = Attack<BossAttackController>(boss);
    ASSERT_NE(attack, nullptr);
    const TimelineCase& c = GetParam();
    attack->isJumping = c.isJumping;
    // The same in each case: the expected seconds of the jumping cases count on a hop of 1.5 s.
    attack->jumpingTime = 1.5f;
    attack->attackDelayTime = c.attackDelayTime;
    attack->attackTime = c.attackTime;
    attack->afterATKTime = c.afterATKTime;
    // Drops what the loading and the entrance recorded, so that the shakes counted below belong to
    // this attack alone.
    signals = {};
    const float y = boss->transform().position().y;
    float highest = y;
    attack->StartAttack();
    int frames = 0;
    // The two spare seconds let a late attack fail the frame comparison below with its real count,
    // while one that never ends still leaves the loop.
    while (!attack->IsAttackCompleted() && frames < Seconds(c.seconds + 2)) {
        Step();
        ++frames;
        highest = std::max(highest, boss->transform().position().y);
        // Half a second lies well inside the 1.5 s hop, so the jump phase must still be running.
        if (frames == Seconds(0.5f) && c.isJumping) {
            EXPECT_EQ(attack->phase(), BossAttackController::Phase::Jump);
        }
    }
    EXPECT_TRUE(attack->IsAttackCompleted());
    EXPECT_NEAR(frames, Seconds(c.seconds), 5);
    EXPECT_EQ(signals.shakes, c.shakes) << "the hop's landing shakes the camera";
    if (c.isJumping) {
        EXPECT_GT(highest - y, 0.9f) << "a hop of about a unit";
        EXPECT_LT(highest - y, 1.6f);
    } else {
        EXPECT_LT(highest - y, 0.05f);
    }
}

// The expected seconds are the sum of the phases. Full is 1.5 + 0.8 + 1.0 + 0.8 = 4.1, NoJump
// leaves out the hop and gives 2.6, and OnlyTheJump is 1.5 + 0.2 = 1.7.
const TimelineCase TIMELINES[] = {
    {"Full", true, 0.8f, 1.0f, 0.8f, 4.1f, 1},
    {"NoJump", false, 0.8f, 1.0f, 0.8f, 2.6f, 0},
    {"NoWindUpNoCoolDown", false, 0, 1.0f, 0, 1.0f, 0},
    {"OnlyTheJump", true, 0, 0.2f, 0, 1.7f, 1},
};
// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Timelines, TimelineTest, ::testing::ValuesIn(TIMELINES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossAttackTest, AnAttackTimeAtOrBelowZeroWaitsForThePatternToEndIt) {
    BossController* boss = Ready();
    auto* attack = Attack<BossAttackController>(boss);
    attack->isJumping = false;
    // With neither hop nor wind-up, the attack phase is reached early and the five seconds are
    // spent in it.
    attack->attackDelayTime = 0;
    attack->attackTime = 0;
    attack->StartAttack();
    Step(Seconds(5));
    EXPECT_FALSE(attack->IsAttackCompleted()) << "the plain timeline has no pattern to end it";
    EXPECT_EQ(attack->phase(), BossAttackController::Phase::Attack);
}

TEST_F(BossAttackTest, AMixOfThreeCompletesOnlyAfterTheThirdsCoolDown) {
    BossController* boss = Ready();
    auto* mix = Attack<AttackMix>(boss);
    ASSERT_NE(mix, nullptr);
    std::vector<BossAttackController*> parts;
    for (float t : {0.2f, 0.3f, 0.4f}) {
        auto& part = boss->gameObject().AddComponent<BossAttackController>();
        part.isJumping = false;
        part.attackDelayTime = 0;
        part.attackTime = t;
        part.afterATKTime = 0.1f;
        parts.push_back(&part);
    }
    // Gives the freshly added parts a frame of their own before the mix starts them.
    Step();
    mix->attacks = parts;
    mix->StartAttack();
    // -1 marks a part not yet seen complete. Frames are counted from 1, so a recorded value can't
    // be mistaken for it.
    std::vector<int> done(3, -1);
    int frame = 0;
    while (frame < Seconds(3) && !mix->IsAttackCompleted()) {
        Step();
        ++frame;
        for (int i = 0; i < 3; ++i)
            if (done[i] < 0 && parts[i]->IsAttackCompleted()) done[i] = frame;
    }
    ASSERT_TRUE(mix->IsAttackCompleted());
    EXPECT_LT(done[0], done[1]);
    EXPECT_LT(done[1], done[2]);
    EXPECT_GE(frame, done[2]) << "never before the third's cool-down";
    // One after another, the parts take 0.9 s of attack and 0.3 s of cool-down, 1.2 s in all. Run
    // side by side they would be over after about 0.5 s. The eight frames leave room for the
    // handovers.
    EXPECT_NEAR(frame, Seconds(0.2f + 0.3f + 0.4f + 3 * 0.1f), 8);
}

TEST_F(BossAttackTest, AnEmptyMixCompletesAtOnce) {
    BossController* boss = Ready();
    auto* mix = Attack<AttackMix>(boss);
    mix->attacks.clear();
    // No Step follows, so the mix has to complete inside StartAttack itself.
    mix->StartAttack();
    EXPECT_TRUE(mix->IsAttackCompleted());
    EXPECT_FALSE(mix->IsRunning());
}

TEST_F(BossAttackTest, TheChargeStopsOnTheBallAndHurtsItThroughTheAttackState) {
    BossController* boss = Ready(18);
    auto* charge = Attack<AttackFollowBall>(boss);
    ASSERT_NE(charge, nullptr);
    // Unlike the other tests, this one puts the boss back into a state, because the hurt is
    // expected to reach the ball through the attack state.
    boss->GotoState(boss->attackState.get());
    // The attack held by the state is ended before its pointer is replaced, so that it doesn't go
    // on running beside the charge.
    boss->attackState->attack->EndAttack();
    boss->attackState->attack = charge;
    charge->isJumping = false;
    charge->attackDelayTime = 0;
    charge->StartAttack();
    ASSERT_TRUE(charge->isMovingAtk);
    // The boss stands at 12 and the ball at 18, so the charge must head right.
    EXPECT_GT(charge->direction.x, 0) << "towards the ball's side";
    StepUntil([&] { return !charge->isMovingAtk; }, Seconds(3));
    EXPECT_FALSE(charge->isMovingAtk);
    EXPECT_EQ(hurts.size(), 1u) << "the ball it ran into";
    const float stoppedAt = boss->transform().position().x;
    Step(Seconds(0.2f));
    EXPECT_NEAR(boss->transform().position().x, stoppedAt, 0.3f) << "it stays where it stopped";
}

TEST_F(BossAttackTest, TheChargeStopsAProbesLengthBeforeAWall) {
    // With the ball at 0.6 and the boss at 14, the charge runs left towards the wall whose face is
    // at x 0. The boss's final x is therefore its distance from the wall, which should match
    // radiusRaycast.
    BossController* boss = Ready(0.6f, 14);
    auto* charge = Attack<AttackFollowBall>(boss);
    charge->isJumping = false;
    charge->attackDelayTime = 0;
    const int frames = RunToCompletion(*charge, Seconds(5));
    EXPECT_TRUE(charge->IsAttackCompleted()) << frames;
    EXPECT_NEAR(boss->transform().position().x, boss->radiusRaycast, 0.4f);
    EXPECT_TRUE(hurts.empty());
}

TEST_F(BossAttackTest, TheDropPlacesEnemiesHighAboveBetweenTheWallsMarkedAsDroppedBeforeTheirStart) {
    BossController* boss = Ready();
    auto* drop = Attack<AttackDropEnemy>(boss);
    ASSERT_NE(drop, nullptr);
    drop->isJumping = false;
    drop->attackDelayTime = 0;
    drop->numberEnemy = 10;
    drop->StartAttack();
    // With no hop and no wind-up, all ten enemies exist as soon as StartAttack returns. The checks
    // up to the next Step rely on this, as they look at enemies that haven't had a first frame.
    ASSERT_EQ(drop->dropped.size(), 10u);
    const auto [min, max] = drop->GetRangeTerrian();
    EXPECT_NEAR(min, 1, 0.05f) << "the left wall inset by the drop's offsetBound of 1";
    EXPECT_NEAR(max, WIDTH - 1, 0.05f);
    for (const auto& handle : drop->dropped) {
        EnemyController* enemy = handle.Get();
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->isGenerateFromBoss);
        EXPECT_FALSE(enemy->started()) << "marked before its first frame";
        const engine::Vector3 at = enemy->transform().position();
        EXPECT_GE(at.x, min);
        EXPECT_LE(at.x, max);
        EXPECT_NEAR(at.y, FLOOR + AttackDropEnemy::DROP_HEIGHT, 0.01f);
    }
    Step();
    // Enemies dropped apart fall in; two dropped into each other stop falling at their first touch.
    int apart = 0;
    for (const auto& handle : drop->dropped) {
        const float x = handle.Get()->transform().position().x;
        bool alone = true;
        // An enemy counts as alone when no other is within 1.2 units in x. The rest are skipped,
        // since a touch may already have ended their fall.
        for (const auto& other : drop->dropped)
            if (other.Get() != handle.Get() && std::abs(other.Get()->transform().position().x - x) < 1.2f)
                alone = false;
        if (!alone) continue;
        ++apart;
        EXPECT_EQ(handle.Get()->currentState, handle.Get()->fallState.get()) << "it falls in first";
    }
    // Keeps the test from passing without having checked a single enemy's state.
    EXPECT_GT(apart, 0);
}

TEST_F(BossAttackTest, ADropWithoutTemplatesDropsNothingAndStillEnds) {
    BossController* boss = Ready();
    auto* drop = Attack<AttackDropEnemy>(boss);
    drop->isJumping = false;
    drop->attackDelayTime = 0;
    // An empty template list must not stall the timeline: the attack still has to end within the
    // four seconds.
    drop->enemyPrefabs.clear();
    const int frames = RunToCompletion(*drop, Seconds(4));
    EXPECT_TRUE(drop->dropped.empty());
    EXPECT_TRUE(drop->IsAttackCompleted()) << frames;
}

struct RangeCase {
    const char* name;
    bool walls;
    float offsetBound;
    float expectMin, expectMax;  // relative to the boss's x of 12
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}
class RangeTest : public BossTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTest, TheUsableRangeIsAlwaysAnOrderedPairNearTheBoss) {
    const RangeCase& c = GetParam();
    TestMap map;
    if (c.walls) map.Ground(-2, 0, WALL_TOP);
    // The floor reaches 200 units to both sides, so without walls the range has to come from the
    // limit around the boss and not from the end of the ground.
    map.Ground(-200, 200, FLOOR);
    if (c.walls) map.Ground(WIDTH, WIDTH + 2, WALL_TOP);
    map.Add("ArenaBoss", 12, FLOOR + 0.8f, nlohmann::json::array(), "Boss");
    Load(map, {20, FLOOR + 0.5f}, {12, 9}, 20);
    Step(2);
    auto* attack = Boss()->gameObject().GetComponent<BossAttackController>();
    attack->offsetBound = c.offsetBound;
    const auto [min, max] = attack->GetRangeTerrian();
    EXPECT_LE(min, max);
    EXPECT_NEAR(min, 12 + c.expectMin, 0.05f);
    EXPECT_NEAR(max, 12 + c.expectMax, 0.05f);
}

// The boss stands at 12 between walls at 0 and 24. An inset of 1 gives 1 to 23, which is -11 to 11
// from the boss. An inset of 20 gives 20 and 4, which have crossed, so both ends become their
// middle, 12, an offset of 0. Without walls the expected range is -88 to 112.
const RangeCase RANGES[] = {
    {"BetweenWalls", true, 1, -11, 11},
    {"NoWallsBoundedAroundTheBoss", false, 1, -100, 100},
    {"CrossedBoundsMeetInTheMiddle", true, 20, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest, ::testing::ValuesIn(RANGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossAttackTest, NothingBelowGivesTheBossesOwnPointNotTheOrigin) {
    BossController* boss = Ready();
    // A static body isn't moved by gravity, so the boss keeps the height it is given next.
    boss->_rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
    boss->transform().SetPosition({12, 30, 0});
    auto* attack = Attack<BossAttackController>(boss);
    const engine::Vector3 below = attack->PostionInTerrian();
    EXPECT_FLOAT_EQ(below.x, 12);
    EXPECT_FLOAT_EQ(below.y, 30);
    const engine::Vector2 hit = boss->PointHitToTerrain();
    EXPECT_FLOAT_EQ(hit.y, 30);
    // Back just above the floor, the same lookup must find the ground, which shows that the result
    // before came from the height and not from a lookup that always falls back.
    boss->transform().SetPosition({12, FLOOR + 0.8f, 0});
    EXPECT_NEAR(attack->GetYPositionTerrian(), FLOOR, 0.01f);
}

}  // namespace
}  // namespace game::testing
