/*
 * Runs a bomb enemy on the full game stage and checks its fuse, blast and death. A test loads a
 * map with one bomb, moves the ball, steps frames, then reads the bomb's state and the signals the
 * fixture has recorded. Bomb, Fuse and Lit look the bomb up afresh on every call, because a revive
 * rebuilds the level and replaces it. Loading clears the recorded signals, which lets a test loop
 * over cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "engine/tween/TweenManager.h"
#include "game/enemy/BombEnemy.h"
#include "game/enemy/BombEnemyExplosive.h"

namespace game::testing {
namespace {

constexpr float GROUND = 4;
constexpr float BOMB_X = 10;
// The bomb's centre when it rests on the ground: 4 + 0.42 = 4.42.
constexpr float BOMB_Y = GROUND + 0.42f;

class BombTest : public EnemyTest {
  protected:
    // A bomb at BOMB_X on flat ground (standing still unless `enableMove`), the ball at `ballX`.
    void LoadBomb(float ballX, bool enableMove, const std::function<void(TestMap&)>& more = {},
                  engine::Vector2 cameraAt = {BOMB_X, 7}) {
        TestMap map;
        map.Ground(-40, 80, GROUND);
        map.Add("BombEnemy", BOMB_X, BOMB_Y, TestMap::Bool("enableMove", enableMove), "Bomb");
        if (more) more(map);
        Load(map, {ballX, GROUND + 0.5f}, cameraAt);
    }
    BombEnemy* Bomb() { return Enemy<BombEnemy>("Bomb"); }
    // Null once the bomb is removed, which makes Lit false as well.
    BombEnemyExplosive* Fuse() {
        return Bomb() ? Bomb()->gameObject().GetComponent<BombEnemyExplosive>() : nullptr;
    }
    bool Lit() { return Fuse() && Fuse()->isLit(); }
};

TEST_F(BombTest, AFreshLevelArmsAtOnceButAfterAReviveTheBombWaitsForTheFirstInput) {
    struct Case {
        const char* name;
        bool revived;
        int input;  // 0 none, 1 move, 2 jump
        bool lights;
    };
    const Case cases[] = {
        {"no revive point yet", false, 0, true},
        {"after a revive, no input", true, 0, false},
        {"after a revive, a move", true, 1, true},
        {"after a revive, a jump", true, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBomb(-10, false);
        Step(2);
        if (c.revived) ReviveAtBall();
        PutBall({BOMB_X - 2, GROUND + 0.5f});
        Step(Seconds(0.5f));
        // Checked for the revived cases alone, since the bomb of a fresh level may be lit by now.
        EXPECT_FALSE(c.revived && Lit()) << "unarmed";
        if (c.input == 1) stage->bus().Fire(SignalMoveInput(1));
        if (c.input == 2) stage->bus().Fire(SignalJumpInput(1));
        // A fresh bomb has had about 0.5 + 0.15 = 0.65 s near the ball, half of its 1.3 s fuse
        // time, so it still plays angry and not boom.
        Step(Seconds(0.15f));
        EXPECT_EQ(Lit(), c.lights);
        EXPECT_EQ(Playing(Bomb()), c.lights ? "angry" : "idle");
    }
}

struct BlastCase {
    const char* name;
    const char* between;  // an element between the bomb and the ball
    bool kills;
};

TEST_F(BombTest, TheBlastKillsABallInReachUnlessASolidElementShieldsIt) {
    const BlastCase cases[] = {
        {"in the open", nullptr, true},
        {"behind a crate", "Crate", false},
        {"behind a bush (a trigger)", "SortingZone", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball stands at x = 8 and the bomb at 10, so an element at 10 - 1.2 = 8.8 is between
        // them.
        LoadBomb(BOMB_X - 2, false, [&](TestMap& map) {
            // Across the line from the bomb to the ball.
            if (c.between)
                map.Add(c.between, BOMB_X - 1.2f, std::string(c.between) == "Crate" ? GROUND + 0.4f : GROUND);
        });
        // The frames are counted from the load, so the wait until the bomb lights is included:
        // boom has to start between 1.15 and 1.45 s.
        const int frames = StepUntil([&] { return Playing(Bomb()) == "boom"; }, Seconds(2));
        EXPECT_NEAR(frames * engine::Time::FIXED_DELTA, 1.3f, 0.15f) << "the fuse time";
        Step();
        EXPECT_TRUE(Fuse()->isExploding());
        EXPECT_TRUE(enemyDies.empty()) << "a blast pays no reward";
        if (c.kills) {
            // The death signal may come more than once, but the damage has to be dealt exactly
            // once.
            EXPECT_GE(ballDies, 1);
            ASSERT_EQ(hurts.size(), 1u);
            EXPECT_EQ(hurts[0].Dame, 3);
            EXPECT_FALSE(hurts[0].IsJumpReserver);
        } else {
            EXPECT_EQ(ballDies, 0);
            EXPECT_TRUE(hurts.empty());
        }
        // Taken while the bomb exists, because Bomb() gives null after the removal and could not
        // be asked then.
        engine::ObjectHandle bomb = Bomb()->gameObject().Handle();
        Step(Seconds(0.8f));
        EXPECT_EQ(bomb.Get(), nullptr) << "gone when its boom ended";
    }
}

TEST_F(BombTest, ABlastOffScreenIsSilent) {
    for (bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "on screen" : "off screen");
        // A camera 40 units to the right leaves the bomb out of view; nothing else differs between
        // the two cases.
        LoadBomb(BOMB_X - 2, false, {},
                 onScreen ? engine::Vector2{BOMB_X, 7} : engine::Vector2{BOMB_X + 40, 7});
        StepUntil([&] { return Fuse() && Fuse()->isExploding(); }, Seconds(2));
        EXPECT_EQ(BlastSounds() > 0, onScreen);
    }
}

TEST_F(BombTest, AKilledBombPaysOnceKeepsDyingAndIsRemovedWhetherOrNotItsFuseBurns) {
    for (bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "killed while its fuse burns" : "killed unarmed, then armed by the next input");
        LoadBomb(-10, false);
        Step(2);
        if (lit) {
            PutBall({BOMB_X - 2, GROUND + 0.5f});
            StepUntil([&] { return Lit(); }, Seconds(0.5f));
            ASSERT_TRUE(Lit());
            // The kill comes about 0.6 s into a fuse time of some 1.3 s.
            Step(Seconds(0.6f));
        } else {
            ReviveAtBall();
        }
        const float x = Bomb()->transform().position().x;
        PutBall({x, BOMB_Y + 1.5f});
        StepUntil([&] { return !enemyDies.empty(); }, Seconds(1));
        ASSERT_EQ(enemyDies.size(), 1u);
        EXPECT_EQ(enemyDies[0].Reward, 3);
        // An input arms a bomb that waits after a revive; the dead one must ignore it.
        if (!lit) stage->bus().Fire(SignalMoveInput(1));
        engine::ObjectHandle bomb = Bomb()->gameObject().Handle();
        // The ball stays on the dead bomb, well within its fuse's reach, past its fuse time.
        int frames = 0;
        // The loop ends as soon as the bomb is removed, before Bomb() could be null inside it. The
        // frame count is thus the length of the death, expected between 0.5 and 0.7 s.
        for (; frames < Seconds(2) && bomb.Get(); ++frames) {
            EXPECT_EQ(Playing(Bomb()), "die");
            PutBall({x, BOMB_Y + 0.95f});
            Step();
        }
        EXPECT_EQ(bomb.Get(), nullptr) << "removed when die ended";
        EXPECT_NEAR(frames * engine::Time::FIXED_DELTA, 0.6f, 0.1f);
        // With the death this makes about 2.1 s since the kill, longer than a whole fuse time, so
        // a call left behind by the fuse would have run.
        Step(Seconds(1.5f));
        EXPECT_EQ(ballDies, 0) << "a killed bomb never blows up";
        EXPECT_EQ(enemyDies.size(), 1u);
        EXPECT_EQ(BlastSounds(), 0);
    }
}

TEST_F(BombTest, OnceTheBlastBeginsItIsNoEnemyAnyMore) {
    LoadBomb(-10, true);
    Step(2);
    // Lit, then the ball keeps out of the blast's reach while the bomb chases it.
    PutBall({BOMB_X - 2, GROUND + 0.5f});
    StepUntil([&] { return Lit(); }, Seconds(0.5f));
    ASSERT_TRUE(Lit());
    StepUntil(
        [&] {
            // Placed anew each frame because the bomb moves. 3.5 units is beyond the blast radius
            // of 2.2 that a bomb of scale 1 has.
            PutBall({Bomb()->transform().position().x - 3.5f, GROUND + 0.5f});
            return Fuse()->isExploding();
        },
        Seconds(2));
    ASSERT_TRUE(Fuse()->isExploding());
    EXPECT_EQ(ballDies, 0);
    const engine::Vector3 at = Bomb()->transform().position();
    // Landed on during the swell: no reward.
    PutBall({at.x, at.y + 0.95f});
    Step(3);
    EXPECT_TRUE(enemyDies.empty());
    // The ball goes away and comes back: no sleeping and waking, so the bomb never falls through.
    PutBall({at.x - 30, GROUND + 0.5f});
    Step(5);
    PutBall({at.x - 3, GROUND + 0.5f});
    Step(5);
    EXPECT_TRUE(Static(Bomb()));
    EXPECT_NEAR(Bomb()->transform().position().y, at.y, 0.01f);
    EXPECT_EQ(Playing(Bomb()), "boom");
}

TEST_F(BombTest, APauseHoldsTheFuse) {
    LoadBomb(BOMB_X - 2, false);
    StepUntil([&] { return Lit(); }, Seconds(0.5f));
    ASSERT_TRUE(Lit());
    stage->runtime().time().timeScale = 0;
    // More than twice the fuse time in stepped frames, while game time stands still.
    Step(Seconds(3));
    EXPECT_FALSE(Fuse()->isExploding());
    EXPECT_EQ(ballDies, 0);
    stage->runtime().time().timeScale = 1;
    StepUntil([&] { return Fuse()->isExploding(); }, Seconds(1.5f));
    EXPECT_TRUE(Fuse()->isExploding());
}

TEST_F(BombTest, ARebuiltLevelLeavesNothingOfABurningFuseToRun) {
    LoadBomb(BOMB_X - 2, false);
    StepUntil([&] { return Lit(); }, Seconds(0.5f));
    ASSERT_TRUE(Lit());
    engine::ObjectHandle old = Bomb()->gameObject().Handle();
    ReviveAtBall();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(Lit()) << "the new bomb waits for the first input";
    // The old bomb's handlers and calls are gone: inputs and its fuse time pass without effect.
    stage->bus().Fire(SignalMoveInput(1));
    // The signal arms the new bomb too, so the ball is moved 8 units away before the next frame.
    // With no ball near the new bomb, a blast would point to the old fuse.
    PutBall({BOMB_X - 8, GROUND + 0.5f});
    Step(Seconds(2));
    EXPECT_EQ(ballDies, 0);
    EXPECT_TRUE(hurts.empty());
    EXPECT_EQ(BlastSounds(), 0);
}

struct ScaleCase {
    const char* name;
    engine::Vector2 scale;
    float ballDistance;
    float radius;
    bool kills;
};

// The radius follows the vertical scale without its sign: 2.2 * |-1| = 2.2 and 2.2 * |2| = 4.4. In
// the last case the ball at 3.5 is out of a normal bomb's reach but within the tall one's.
TEST_F(BombTest, TheBlastReachesItsRadiusPerUnitOfHowTallTheBombIs) {
    const ScaleCase cases[] = {
        {"upright, ball near", {1, 1}, 1.9f, 2.2f, true},
        {"upright, ball beyond", {1, 1}, 2.9f, 2.2f, false},
        {"mirrored upside down", {1, -1}, 1.9f, 2.2f, true},
        {"mirrored sideways", {-1, 1}, 1.9f, 2.2f, true},
        {"twice as tall", {2, 2}, 3.5f, 4.4f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBomb(-10, false);
        Bomb()->transform().SetLocalScale(c.scale);
        Step(2);
        EXPECT_NEAR(Fuse()->radiusExplosive, c.radius, 1e-4f);
        EXPECT_NEAR(Fuse()->scaleWhenExplosive, 1.1f, 1e-4f);
        // Lit from close by, then the ball stands at the distance of the case.
        PutBall({BOMB_X - 1.5f, GROUND + 0.5f});
        StepUntil([&] { return Lit(); }, Seconds(0.5f));
        StepUntil(
            [&] {
                // Held there until the blast, so that the distance decides and not the ball's own
                // movement.
                PutBall({BOMB_X - c.ballDistance, GROUND + 0.5f});
                return Fuse()->isExploding();
            },
            Seconds(2));
        EXPECT_EQ(ballDies > 0, c.kills);
    }
}

TEST_F(BombTest, ItsDragHoldsItToAboutFourUnitsASecond) {
    LoadBomb(BOMB_X - 9, true);
    // The rebuilt bomb waits for an input that is not sent, so it can chase the ball for 2 s
    // without blowing up.
    ReviveAtBall();
    float top = 0;
    for (int i = 0; i < Seconds(2); ++i) {
        Step();
        // The bomb runs left, so its velocity is negative and the sign is turned. At about 4 units
        // a second it covers some 8 of the 9 units to the ball, which leaves room to reach full
        // speed.
        top = std::max(top, -Bomb()->_rigidbody2D->velocity().x);
    }
    EXPECT_GT(top, 3.0f);
    EXPECT_LT(top, 5.0f);
}

}  // namespace
}  // namespace game::testing
