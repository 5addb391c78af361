/*
 * Plays single boss attacks and weapons by hand on a small arena and checks when each one warns,
 * strikes, moves and hides. The shared setup loads a level, lets the boss appear, then stops its
 * state machine, so that an attack starts only when a test starts it. A test then fetches an
 * attack from the boss or a weapon from under the map root, removes the hop and wind-up, starts it
 * and steps frames, reading the shared list of hits to see whether the ball was hurt. Two
 * parameterised suites repeat one check over strike angles and over boss kinds. The last test
 * needs no arena and checks the bot's choice of a safe spot as plain arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "BossFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/Attack5Spears.h"
#include "game/boss/Attack5Spears2Turn.h"
#include "game/boss/Attack8FallSpear.h"
#include "game/boss/AttackDropDownLazers.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/AttackMix.h"
#include "game/boss/AttackRaiseSpikes.h"
#include "game/boss/Boss1.h"
#include "game/boss/Boss2.h"
#include "game/boss/Boss3.h"
#include "game/boss/BossAttacks.h"
#include "game/boss/weapons/DisableColliderAfterDame.h"
#include "game/boss/weapons/FallingLazer.h"
#include "game/boss/weapons/FallingSpearController.h"
#include "game/boss/weapons/RaiseSpikeController.h"
#include "game/boss/weapons/SpearController.h"
#include "game/bot/BotBoss.h"

namespace game::testing {
namespace {

// The first two bosses on the small arena, their state machines stopped once they have appeared so
// that a test drives one attack or weapon by hand.
class BossWeaponsTest : public BossTest {
  protected:
    // The boss must have reached "move" before its machine is stopped, or it would be frozen
    // halfway through appearing. A missing boss gives a recorded failure and null, because the
    // fatal ASSERT macros cannot be used in a function that returns a value.
    BossController* Ready(const std::string& kind, float ballX = 20, float bossX = 12) {
        LoadArena(ballX, bossX, kind);
        BossController* boss = Boss();
        EXPECT_NE(boss, nullptr);
        if (!boss) return nullptr;
        ZoomOut();
        StepUntilState("move", Seconds(3));
        boss->GotoState(nullptr);
        Step(Seconds(0.3f));
        // Cleared last, so a touch while the boss appeared or settled does not count as a hit in
        // the test itself.
        hurts.clear();
        return boss;
    }
    // Matches the exact class, since a lookup by type also returns subclasses: asking for
    // Attack5Spears must not give the Attack5Spears2Turn on the same boss. Null when the boss has
    // no such attack.
    template <class A>
    A* Attack(BossController* boss) {
        for (A* a : boss->gameObject().GetComponents<A>())
            if (typeid(*a) == typeid(A)) return a;
        return nullptr;
    }
    // Every weapon of kind W in the level, shown or not.
    template <class W>
    std::vector<W*> Weapons() {
        // Without a map root the list is empty, so a caller that takes front() relies on the level
        // being loaded and holding at least one W.
        engine::GameObject* root = mapRoot.Get();
        return root ? root->GetComponentsInChildren<W>(true) : std::vector<W*>{};
    }
    // Looks at the whole parent chain, so a weapon that is active itself but sits under a hidden
    // parent counts as not shown, as does null.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    // Runs the attack's own part at once: no hop, no wind-up.
    static void Quick(BossAttackController& a) {
        a.isJumping = false;
        a.attackDelayTime = 0;
    }
};

// The name becomes the last part of the test's name, so it must be unique and made of letters and
// digits.
struct FallCase {
    const char* name;
    float angle;
};
class FallingSpearAngleTest : public BossWeaponsTest, public ::testing::WithParamInterface<FallCase> {};

// Samples the spear in the first frame it is within 0.3 of the floor and compares its x with the
// warned spot. At 80 degrees a height of 0.3 still leaves about 0.3 / tan 80 = 0.05 to travel
// sideways, which the tolerance of 0.12 covers.
TEST_P(FallingSpearAngleTest, TheSpearComesDownOnTheWarnedSpot) {
    Ready("Boss2");
    std::vector<FallingSpearController*> falling = Weapons<FallingSpearController>();
    ASSERT_FALSE(falling.empty());
    FallingSpearController* f = falling.front();
    const float spot = 7.3f;
    f->Showup({spot, FLOOR, 0}, 3.2f);
    ASSERT_TRUE(f->IsWarning());
    // Strikes at once with a given angle instead of waiting for the warning to run out, where the
    // angle would be the weapon's own draw.
    f->Strike(GetParam().angle);
    ASSERT_TRUE(f->spear->IsFlying());
    // A value far outside the arena, so a spear that never comes down within the 2 s fails the
    // comparison below.
    float crossedAt = -100;
    StepUntil(
        [&] {
            const engine::Vector3 at = f->spear->transform().position();
            if (at.y > FLOOR + 0.3f) return false;
            crossedAt = at.x;
            return true;
        },
        Seconds(2));
    EXPECT_NEAR(crossedAt, spot, 0.12f) << "it reaches the floor where the warning stood";
}

// 80 and 99 are the two ends of the range the weapon may draw from, and 90 is the vertical fall
// between them.
const FallCase FALLS[] = {{"EightyDegrees", 80}, {"Upright", 90}, {"NinetyNine", 99}};
INSTANTIATE_TEST_SUITE_P(Angles, FallingSpearAngleTest, ::testing::ValuesIn(FALLS),
                         [](const auto& info) { return std::string(info.param.name); });

// A show-up time of 3.2 s gives 3.2 * 5/8 = 2 s of warning. Each spear runs through its whole
// cycle before the next begins, so the list ends up with one drawn angle per spear.
TEST_F(BossWeaponsTest, AFallingSpearWarnsForFiveEighthsThenStrikesAtASlantOfEightyToNinetyNine) {
    Ready("Boss2");
    std::vector<float> angles;
    for (FallingSpearController* f : Weapons<FallingSpearController>()) {
        f->Showup({10, FLOOR, 0}, 3.2f);
        // Stops two frames short of the change, and the four frames below end two frames past it,
        // so the switch may fall a frame or two off without failing the test.
        Step(Seconds(2.0f) - 2);
        EXPECT_TRUE(f->IsWarning()) << "still warning just before 5/8 of 3.2 s";
        EXPECT_FALSE(Shown(f->spear));
        Step(4);
        EXPECT_FALSE(f->IsWarning());
        EXPECT_TRUE(Shown(f->spear)) << "the spear is out after 2 s";
        angles.push_back(f->lastAngle());
        Step(Seconds(5.5f));
        EXPECT_FALSE(Shown(f->spear)) << "hidden again 5 s later";
    }
    // Also guards the dereferences below, as min_element on an empty list returns end().
    ASSERT_GE(angles.size(), 3u);
    for (float a : angles) {
        EXPECT_GE(a, 80);
        EXPECT_LE(a, 99);
    }
    EXPECT_NE(*std::min_element(angles.begin(), angles.end()),
              *std::max_element(angles.begin(), angles.end()))
        << "each spear draws its own slant";
}

// Records the first frame the spikes are out and the first frame they are gone. For 1.6 s the
// warning takes 1.6 * 5/8 = 1 s, which leaves 0.6 s in which the spikes can hurt.
TEST_F(BossWeaponsTest, RisingSpikesWarnThenHurtOnlyWhileOutAndEndAtTheAttacksTime) {
    Ready("Boss2");
    RaiseSpikeController* s = Weapons<RaiseSpikeController>().front();
    s->Showup({8, FLOOR, 0}, 1.6f);
    // Both stay at -1 if the event never comes within 2.2 s, and the checks after the loop then
    // fail.
    int outFrom = -1, goneAt = -1;
    for (int frame = 1; frame <= Seconds(2.2f) && goneAt < 0; ++frame) {
        Step();
        if (outFrom < 0 && s->IsOut()) outFrom = frame;
        if (!Shown(s)) goneAt = frame;
        if (frame < Seconds(1.0f) - 1) {
            EXPECT_TRUE(s->IsWarning());
            EXPECT_FALSE(s->IsOut()) << "harmless while it warns, frame " << frame;
        }
    }
    EXPECT_NEAR(outFrom, Seconds(1.0f), 2) << "5/8 of 1.6 s";
    EXPECT_NEAR(goneAt, Seconds(1.6f), 3) << "the whole cycle takes the attack's time";
    EXPECT_FALSE(s->IsOut());
}

TEST_F(BossWeaponsTest, TheSpikesRiseOnBothSidesOfTheBallAndStayInsideTheArena) {
    struct Case {
        int index;
        float ballX, offset, expect;
    } cases[] = {
        {0, 10, 3, 13},   // even: right of the ball
        {1, 10, 3, 7},    // odd: left
        {1, 10, 0, 10},   // no offset: at the ball
        {1, 1.5f, 6, 2},  // clamped at the left bound
        {2, 22, 6, 22},   // clamped at the right bound
    };
    // Bounds of 2 and 22 hold for all the rows: 1.5 - 6 = -4.5 is raised to 2, and 22 + 6 = 28 is
    // lowered to 22.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AttackRaiseSpikes::Place(c.index, c.ballX, c.offset, 2, 22), c.expect)
            << c.index << " " << c.ballX;

    // The ball stands at 1.5, close to the left wall, so the spikes on its left have hardly any
    // room and must be held at the bound.
    BossController* boss = Ready("Boss2", 1.5f, 14);
    auto* spikes = Attack<AttackRaiseSpikes>(boss);
    ASSERT_NE(spikes, nullptr);
    Quick(*spikes);
    EXPECT_FLOAT_EQ(spikes->offsetBound, 1);
    const auto [min, max] = spikes->GetRangeTerrian();
    EXPECT_NEAR(min, 1, 0.05f) << "the left wall inset by 1";
    spikes->StartAttack();
    // Read before any frame is stepped, so the ball is still where it was when the spikes were
    // placed.
    const float ballX = stage->sensing().XCurentPosition();
    int i = 0;
    for (RaiseSpikeController* s : spikes->raiseSpikes) {
        const float x = s->transform().position().x;
        EXPECT_GE(x, min);
        EXPECT_LE(x, max);
        if (i % 2 == 1) {
            EXPECT_LE(x, ballX + 1e-3f) << "odd ones on the ball's left";
        } else {
            EXPECT_GE(x, ballX - 1e-3f) << "even ones on its right";
        }
        EXPECT_NEAR(s->transform().position().y, FLOOR, 0.02f);
        ++i;
    }
    // Makes sure the loop saw the spikes at all; with an empty list its checks would pass
    // unnoticed.
    EXPECT_EQ(i, 4);
}

TEST_F(BossWeaponsTest, ThrownSpearsFlyAlongTheirSlantAndHideFiveSecondsLater) {
    BossController* boss = Ready("Boss1", 3);
    auto* throw5 = Attack<Attack5Spears>(boss);
    ASSERT_NE(throw5, nullptr);
    ASSERT_EQ(throw5->spears.size(), 5u);
    for (SpearController* s : throw5->spears) EXPECT_FALSE(Shown(s)) << "hidden until thrown";
    Quick(*throw5);
    throw5->StartAttack();
    std::vector<engine::Vector3> from;
    for (SpearController* s : throw5->spears) {
        EXPECT_TRUE(Shown(s));
        // A spear still parented to the boss would be carried along by its movement.
        EXPECT_NE(s->transform().parent(), &boss->transform()) << "freed from the boss";
        from.push_back(s->transform().position());
    }
    Step(Seconds(0.5f));
    for (std::size_t i = 0; i < from.size(); ++i) {
        SpearController* s = throw5->spears[i];
        // Rotation is in degrees. Turning the up axis (0, 1) by r gives (-sin r, cos r), so a
        // spear at 90 degrees flies towards lower x.
        const float r = s->transform().rotation() * engine::PI / 180;
        const engine::Vector3 at = s->transform().position();
        const engine::Vector2 moved{at.x - from[i].x, at.y - from[i].y};
        EXPECT_NEAR(moved.Length(), throw5->spearSpeed * 0.5f, 0.3f);
        EXPECT_NEAR(moved.x, -std::sin(r) * moved.Length(), 0.05f) << "along its own up axis";
        EXPECT_NEAR(moved.y, std::cos(r) * moved.Length(), 0.05f);
    }
    // 0.5 + 4.4 = 4.9 s after the throw, just before the spears hide; the next 0.2 s carries the
    // clock past 5 s.
    Step(Seconds(4.4f));
    EXPECT_TRUE(Shown(throw5->spears[2]));
    Step(Seconds(0.2f));
    for (SpearController* s : throw5->spears) EXPECT_FALSE(Shown(s)) << "hidden 5 s after the throw";
}

// Counts game time around a pause: 1 s, then a paused second that adds nothing, then 1 s less
// three frames, which ends three frames short of the 2 s wait. Six more frames pass it.
TEST_F(BossWeaponsTest, TheSecondVolleyLeavesTwoSecondsLaterAndThePauseHoldsIt) {
    BossController* boss = Ready("Boss1", 3);
    auto* twice = Attack<Attack5Spears2Turn>(boss);
    ASSERT_NE(twice, nullptr);
    ASSERT_FALSE(twice->spearsround2.empty());
    Quick(*twice);
    twice->StartAttack();
    SpearController* second = twice->spearsround2.front();
    Step(Seconds(1.0f));
    // A second of pause in the middle of the wait.
    stage->runtime().time().timeScale = 0;
    // These frames run with no game time passing. A wait counted in frames or real time would
    // release the second volley here.
    Step(Seconds(1.0f));
    stage->runtime().time().timeScale = 1;
    Step(Seconds(1.0f) - 3);
    EXPECT_FALSE(Shown(second)) << "the pause held the 2 s wait";
    Step(6);
    EXPECT_TRUE(Shown(second));
    EXPECT_TRUE(second->IsFlying());
    // This volley lives 4 s, not the 5 s of a plain throw, so it is checked a little before and a
    // little after that.
    Step(Seconds(3.8f));
    EXPECT_TRUE(Shown(second));
    Step(Seconds(0.4f));
    EXPECT_FALSE(Shown(second)) << "the second volley hides 4 s after it left";
}

TEST_F(BossWeaponsTest, ADyingBossPutsAwayEveryWeaponAndNothingComesOutAfterwards) {
    BossController* boss = Ready("Boss1", 3);
    auto* twice = Attack<Attack5Spears2Turn>(boss);
    Quick(*twice);
    twice->StartAttack();
    Step(Seconds(0.3f));
    for (SpearController* s : twice->spears) ASSERT_TRUE(Shown(s));
    std::vector<SpearController*> all = twice->spears;
    all.insert(all.end(), twice->spearsround2.begin(), twice->spearsround2.end());
    boss->GotoState(boss->dieState.get());
    // No frame is stepped in between, so the spears must be put away by entering the die state
    // itself.
    for (SpearController* s : twice->spears) EXPECT_FALSE(Shown(s)) << "retired as the boss starts to die";
    // The boss is removed at the end of "die"; the second volley's time passes.
    Step(Seconds(4));
    EXPECT_EQ(Boss(), nullptr);
    int shown = 0;
    // Looked up afresh from the map root, because the attack was a component of the boss that has
    // just been removed and must not be used any more.
    for (SpearController* s : Weapons<SpearController>())
        if (Shown(s)) ++shown;
    EXPECT_EQ(shown, 0) << "no spear left out, and no second volley";
}

TEST_F(BossWeaponsTest, ADyingBossRetiresWarnedSpikesAndFallingSpears) {
    BossController* boss = Ready("Boss2", 8);
    auto* spikes = Attack<AttackRaiseSpikes>(boss);
    auto* spears = Attack<Attack8FallSpear>(boss);
    Quick(*spikes);
    Quick(*spears);
    spikes->StartAttack();
    spears->StartAttack();
    Step(Seconds(0.5f));
    // Dying has to begin while both attacks are still warning; an empty list here means that any
    // later hit came after the boss was beaten.
    ASSERT_TRUE(hurts.empty());
    boss->GotoState(boss->dieState.get());
    Step(Seconds(5));
    for (RaiseSpikeController* s : Weapons<RaiseSpikeController>()) EXPECT_FALSE(Shown(s));
    for (FallingSpearController* f : Weapons<FallingSpearController>()) {
        EXPECT_FALSE(Shown(f));
        EXPECT_FALSE(f->IsWarning());
    }
    EXPECT_TRUE(hurts.empty()) << "nothing struck after the boss was beaten";
}

TEST_F(BossWeaponsTest, AHitOncePartHurtsOnceAndIsArmedAgainWhenShownAgain) {
    Ready("Boss2");
    FallingSpearController* f = Weapons<FallingSpearController>().front();
    ASSERT_NE(f->spear->gameObject().GetComponent<DisableColliderAfterDame>(), nullptr);
    const float x = stage->sensing().XCurentPosition();
    f->Showup({x, FLOOR, 0}, 3.2f);
    f->Strike(90);
    engine::Collider2D* collider = f->spear->_collider2D;
    ASSERT_NE(collider, nullptr);
    StepUntil([&] { return !hurts.empty(); }, Seconds(2));
    ASSERT_EQ(hurts.size(), 1u) << "the spear falling on the ball hurts it";
    EXPECT_FALSE(collider->enabled()) << "and then goes harmless";
    // Outlasts the 5 s after which a struck spear hides, so the next use starts from a hidden
    // spear.
    Step(Seconds(6));
    f->Showup({x + 4, FLOOR, 0}, 3.2f);
    // Showup begins with a warning during which the spear stays hidden, so the test activates it
    // directly; becoming active is what arms the collider again.
    f->spear->gameObject().SetActive(true);
    EXPECT_TRUE(collider->enabled()) << "armed again when shown again";
}

struct SetUpCase {
    const char* kind;
    // Kept as pointers because type_info objects cannot be copied. The order is the order of the
    // boss's own attack list.
    std::vector<const std::type_info*> attacks;
    const char* stun;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << c.kind;
}
class BossSetUpTest : public BossWeaponsTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(BossSetUpTest, EachBossNamesItsAttacksInSkillOrderAndStunsAsItShould) {
    const SetUpCase& c = GetParam();
    BossController* boss = Ready(c.kind);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->IsSetUp());
    EXPECT_EQ(boss->type, BossController::Type::InGround);
    ASSERT_EQ(boss->attacks.size(), c.attacks.size());
    for (std::size_t i = 0; i < c.attacks.size(); ++i) {
        ASSERT_NE(boss->attacks[i], nullptr) << i;
        // typeid on a reference to a polymorphic object names its real class, whereas on the
        // pointer it would name only the pointer type.
        IAttack& attack = *boss->attacks[i];
        EXPECT_EQ(typeid(attack), *c.attacks[i]) << i;
    }
    EXPECT_EQ(boss->ANIM_STUN, c.stun);
    boss->GotoState(boss->stunState.get());
    // Checks the animation really playing as well as the name stored on the boss.
    EXPECT_EQ(boss->CurrentAnimation(), c.stun);
}

const SetUpCase SETUPS[] = {
    {"Boss1", {&typeid(Attack5Spears), &typeid(Attack5Spears2Turn)}, "stun"},
    {"Boss2", {&typeid(AttackRaiseSpikes), &typeid(Attack8FallSpear), &typeid(AttackMix)}, "stun1"},
    {"Boss3", {&typeid(AttackDropEnemy), &typeid(AttackMix), &typeid(AttackDropDownLazers)}, "stun"},
};
INSTANTIATE_TEST_SUITE_P(Bosses, BossSetUpTest, ::testing::ValuesIn(SETUPS),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(BossWeaponsTest, TheSecondBossHandsBallSensingToThePatternsThatReadTheBall) {
    BossController* boss = Ready("Boss2");
    // Compares addresses: the pattern must hold the stage's own sensing object, not a copy that
    // would stop following the ball.
    EXPECT_EQ(Attack<AttackRaiseSpikes>(boss)->ballRelative, &stage->sensing());
    EXPECT_EQ(Attack<Attack8FallSpear>(boss)->ballRelative, &stage->sensing());
}

TEST_F(BossWeaponsTest, ABossLackingAnAttackItsClassNamesSaysWhichInOneLine) {
    BossController* boss = Ready("Boss1");
    std::vector<std::string> errors;
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        // Copies the text, since a string_view may not outlive the call that passed it.
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    AttackRaiseSpikes* missing = FindBossAttack<AttackRaiseSpikes>(*boss, "Boss1", "AttackRaiseSpikes");
    Attack5Spears* present = FindBossAttack<Attack5Spears>(*boss, "Boss1", "Attack5Spears");
    // Put back before the checks, because the temporary sink refers to the local errors list and
    // must not stay installed after the test returns.
    engine::Log::SetSink(previous);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(present, nullptr) << "an exact class: the two-volley subclass is not taken for it";
    EXPECT_EQ(present, Attack<Attack5Spears>(boss));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Boss1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AttackRaiseSpikes"), std::string::npos) << errors[0];
}

TEST_F(BossWeaponsTest, SkyLasersWarnForTwoThirdsOnBothSidesOfTheBallThenBurnTheFloorUnderThem) {
    BossController* boss = Ready("Boss3", 10);
    auto* lasers = Attack<AttackDropDownLazers>(boss);
    ASSERT_NE(lasers, nullptr);
    ASSERT_EQ(lasers->lazes.size(), 4u);
    Quick(*lasers);
    // Set before the start so that the numbers are round: 3 * 2/3 = 2 s of warning, then 1 s of
    // fire.
    lasers->attackTime = 3;
    const float ballX = stage->sensing().XCurentPosition();
    lasers->StartAttack();
    for (std::size_t i = 0; i < lasers->lazes.size(); ++i) {
        FallingLazer* l = lasers->lazes[i];
        const engine::Vector3 at = l->transform().position();
        if (i % 2 == 1) {
            EXPECT_LE(at.x, ballX + 1e-3f);
        } else {
            EXPECT_GE(at.x, ballX - 1e-3f);
        }
        EXPECT_LE(std::fabs(at.x - ballX), AttackDropDownLazers::SPREAD + 1e-3f);
        EXPECT_TRUE(l->IsWarning());
        EXPECT_FALSE(l->IsFiring());
    }
    Step(Seconds(2) - 2);
    for (FallingLazer* l : lasers->lazes) EXPECT_TRUE(l->IsWarning()) << "2/3 of 3 s";
    Step(4);
    for (FallingLazer* l : lasers->lazes) EXPECT_TRUE(l->IsFiring());
    Step(Seconds(1));
    for (FallingLazer* l : lasers->lazes) EXPECT_FALSE(Shown(l)) << "gone at the attack's time";
}

TEST_F(BossWeaponsTest, ASkyLaserOnTheBallHurtsIt) {
    Ready("Boss3", 10);
    FallingLazer* l = Weapons<FallingLazer>().front();
    const engine::Vector3 ball = stage->sensing().CurentPosition();
    l->Showup({ball.x, ball.y + AttackDropDownLazers::HEIGHT, 0}, 0.6f);
    // With 0.6 s in all, the warning lasts 0.4 s, so at 0.3 s the beam is not yet on. The wait
    // that follows runs past the end of the cycle.
    Step(Seconds(0.3f));
    EXPECT_TRUE(hurts.empty()) << "the warning does not hurt";
    StepUntil([&] { return !hurts.empty(); }, Seconds(0.5f));
    EXPECT_FALSE(hurts.empty()) << "the beam does";
}

// Each stretch is widened by the margin of 0.5 and the nearest free x between 1 and 20 wins. For
// the stretch 4 to 6 the candidates are 3.5 and 6.5: from 5.2 they lie 1.7 and 1.3 away, so 6.5 is
// chosen. Touching stretches leave no gap, so 3 to 4.5 and 4.5 to 8 from x = 5 give 2.5 rather
// than 8.5.
TEST(BotBossTest, TheSafeSpotIsTheNearestOffEveryWarnedStretch) {
    using D = BotBoss::Danger;
    struct Case {
        float x;
        std::vector<D> dangers;
        float expect;
    } cases[] = {
        {5, {}, 5},
        {5, {{4, 6}}, 3.5f},
        {5.2f, {{4, 6}}, 6.5f},
        {5, {{3, 4.5f}, {4.5f, 8}}, 2.5f},
        {1.2f, {{0, 3}}, 3.5f},  // the wall side is out of the arena
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BotBoss::SafeX(c.x, 1, 20, c.dangers, 0.5f), c.expect, 0.11f) << c.x;
}

}  // namespace
}  // namespace game::testing
