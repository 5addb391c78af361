/*
 * Drives two ground enemies through small maps built in code: a square that rolls between its
 * start and a marker, and a follower that chases the ball. A test lays terrain and elements in a
 * TestMap, hands it to Load, then advances time with Step and reads positions, velocities and the
 * move controllers' own fields. The map has to be complete before Load; what is added later goes
 * onto the stage. Expected values are bands rather than exact numbers, since the motion comes from
 * physics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemy/FollowEnemyMoveController.h"
#include "game/enemy/FollowEnenmyMovement.h"
#include "game/enemy/SquareEnemy.h"
#include "game/enemy/SquareEnemyMoveController.h"

namespace game::testing {
namespace {

constexpr float GROUND = 4;
// Height at which squares and their markers are placed: 4.49 over ground at 4.
constexpr float SQUARE_Y = GROUND + 0.49f;

class SquareTest : public EnemyTest {
  protected:
    // Passes a missing enemy on as null, so a test can assert on the result alone; callers that
    // dereference it directly rely on the enemy being there.
    SquareEnemyMoveController* Patrol(EnemyController* e) {
        return e ? e->gameObject().GetComponent<SquareEnemyMoveController>() : nullptr;
    }
    float X(EnemyController* e) { return e->transform().position().x; }
};

// Collects what is logged while alive.
struct LogCapture {
    std::vector<std::string> lines;
    // Put back by the destructor, so captures that overlap must end in the reverse order of their
    // creation.
    engine::Log::Sink previous;
    LogCapture() {
        // The sink holds this object's address, so a capture must not be copied or moved while
        // active. Messages are not passed on to the previous sink meanwhile.
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) lines.emplace_back(message);
        });
    }
    ~LogCapture() { engine::Log::SetSink(previous); }
};

TEST_F(SquareTest, RollsToAndFroAlongItsPatrolAtAboutTwoUnitsASecond) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    // Add returns an id, which Marker takes to tie the marker to this square.
    const int square = map.Add("SquareEnemy", 10, SQUARE_Y, {}, "Square");
    map.Marker("TargetMove", 15, SQUARE_Y, square);
    Load(map, {17, GROUND + 0.5f}, {12, 7});
    ReviveAtBall();
    EnemyController* e = Enemy("Square");
    ASSERT_NE(e, nullptr);
    float lo = X(e), hi = X(e);
    int turns = 0, heading = Patrol(e)->movement;
    for (int i = 0; i < Seconds(8); ++i) {
        Step();
        lo = std::min(lo, X(e));
        hi = std::max(hi, X(e));
        // The comma puts both the count and the new heading under the if, so a turn is counted
        // once, at the step where the sign changes.
        if (Patrol(e)->movement != heading) ++turns, heading = Patrol(e)->movement;
        ASSERT_TRUE(Moving(e));
    }
    // The span is 5 units, from 10 to 15. At 1.5 units a second, 8 seconds cover 12 units, enough
    // to turn at the marker and again at the start.
    EXPECT_GE(turns, 2);
    EXPECT_LT(lo, 10.6f);
    EXPECT_GT(hi, 14.4f);
    EXPECT_GT(lo, 9.3f) << "turned round at its start";
    EXPECT_LT(hi, 15.7f) << "turned round at its marker";
    EXPECT_FALSE(Patrol(e)->target->gameObject().activeSelf()) << "the marker is put away";
}

TEST_F(SquareTest, RollSpeedIsAboutOneAndAHalfToTwoUnitsASecond) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    const int square = map.Add("SquareEnemy", 10, SQUARE_Y, {}, "Square");
    // The marker is 20 units away, while 5 seconds at 2 units a second cover 10, so no turn falls
    // into the measurement.
    map.Marker("TargetMove", 30, SQUARE_Y, square);
    Load(map, {20, GROUND + 0.5f}, {20, 7});
    ReviveAtBall();
    EnemyController* e = Enemy("Square");
    ASSERT_NE(e, nullptr);
    // The first second is left out, so getting up to speed does not lower the average.
    Step(Seconds(1));
    const float from = X(e);
    Step(Seconds(4));
    const float speed = (X(e) - from) / 4;
    EXPECT_GE(speed, 1.5f);
    EXPECT_LE(speed, 2.0f);
}

struct HeadingCase {
    const char* name;
    float targetX;
    int movement;
    float limitMin, limitMax;
};

// The square starts at 10 in both cases. The limits are ordered by value, not by start and marker:
// a marker at 6 gives 6 to 10 with movement -1.
TEST_F(SquareTest, ItsHeadingAndSpanComeFromWhereItsMarkerLies) {
    const HeadingCase cases[] = {{"marker right", 14, 1, 10, 14}, {"marker left", 6, -1, 6, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMap map;
        map.Ground(-20, 60, GROUND);
        const int square = map.Add("SquareEnemy", 10, SQUARE_Y, {}, "Square");
        map.Marker("TargetMove", c.targetX, SQUARE_Y, square);
        Load(map, {-30, GROUND + 0.5f}, {10, 7});
        // After a single step the square cannot have covered the 4 units to its marker, so the
        // heading read is still the first one.
        Step();
        SquareEnemyMoveController* patrol = Patrol(Enemy("Square"));
        ASSERT_NE(patrol, nullptr);
        EXPECT_EQ(patrol->movement, c.movement);
        EXPECT_EQ(patrol->isMoveToMax, c.movement > 0);
        EXPECT_EQ(patrol->isMoveToMin, c.movement < 0);
        EXPECT_NEAR(patrol->limitMin, c.limitMin, 0.01f);
        EXPECT_NEAR(patrol->limitMax, c.limitMax, 0.01f);
    }
}

struct BlockCase {
    const char* name;
    const char* element;  // the element template in the way; none for a terrain wall
    bool blocks;
};

TEST_F(SquareTest, OnlySolidThingsAheadTurnItRound) {
    const BlockCase cases[] = {
        {"crate", "Crate", true},
        {"bush (a trigger)", "SortingZone", false},
        {"another enemy", "SquareEnemy", true},
        {"terrain wall", nullptr, true},
        {"checkpoint post (a trigger)", "CheckPoint", false},
    };
    // The square heads left from x = 14 towards its marker at 2; the thing in the way stands at 9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMap map;
        map.Ground(-20, 60, GROUND);
        const int square = map.Add("SquareEnemy", 14, SQUARE_Y, {}, "Square");
        map.Marker("TargetMove", 2, SQUARE_Y, square);
        if (c.element == nullptr) {
            // The wall runs from 8.5 to 9.5, centred on x = 9 where the other blockers stand.
            map.Ground(8.5f, 9.5f, GROUND + 2, GROUND);
        } else {
            const std::string kind = c.element;
            const bool onGround = kind == "SortingZone" || kind == "CheckPoint";
            // The enemy in the way stays where it is.
            map.Add(kind, 9, onGround ? GROUND : GROUND + 0.49f,
                    kind == "SquareEnemy" ? TestMap::Bool("enableMove", false) : nlohmann::json::array(),
                    "Blocker");
        }
        // No revive here: a post behind the ball would raise its barrier.
        Load(map, {18, GROUND + 0.5f}, {12, 7});
        Step();
        float lo = 14;
        int turns = 0;
        // At about 2 units a second, 4 seconds take an unhindered square from 14 to about 6: past
        // the 7.5 checked below, yet short of its marker at 2. A turn therefore comes from the
        // blocker, not from the end of the span.
        for (int i = 0; i < Seconds(4); ++i) {
            const int before = Patrol(Enemy("Square"))->movement;
            Step();
            lo = std::min(lo, X(Enemy("Square")));
            turns += Patrol(Enemy("Square"))->movement != before ? 1 : 0;
        }
        if (c.blocks) {
            EXPECT_GT(lo, 9.8f) << "turned round short of it";
            EXPECT_GE(turns, 1);
        } else {
            EXPECT_LT(lo, 7.5f) << "rolled on through";
        }
    }
}

TEST_F(SquareTest, BlockedOnBothSidesItEndsTheStepHeadingForItsMax) {
    // A marker at 4 makes the square set out to the left, one at 16 to the right; both must end up
    // with the same heading.
    for (float targetX : {4.0f, 16.0f}) {
        SCOPED_TRACE(targetX);
        TestMap map;
        map.Ground(-20, 60, GROUND);
        const int square = map.Add("SquareEnemy", 10, SQUARE_Y, {}, "Square");
        map.Marker("TargetMove", targetX, SQUARE_Y, square);
        // The two walls leave a gap from 9.1 to 10.9 around the square at 10.
        map.Ground(8.4f, 9.1f, GROUND + 2, GROUND);
        map.Ground(10.9f, 11.6f, GROUND + 2, GROUND);
        Load(map, {4, GROUND + 0.5f}, {10, 7});
        Step();
        SquareEnemyMoveController* patrol = Patrol(Enemy("Square"));
        ASSERT_NE(patrol, nullptr);
        // A span wider than the walls, so only they can turn it.
        patrol->limitMin = 0;
        patrol->limitMax = 20;
        // The heading is checked once the enemy counts as moving, and then after each of five
        // steps, so a square that flips back and forth between steps would fail.
        StepUntil([&] { return Moving(Enemy("Square")); }, 10);
        for (int i = 0; i < 5; ++i) {
            Step();
            ASSERT_TRUE(patrol->IsBlocked());
            EXPECT_TRUE(patrol->isMoveToMax);
            EXPECT_EQ(patrol->movement, 1);
        }
    }
}

TEST_F(SquareTest, WithoutItsMarkerItSaysSoOnceAndStaysPut) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    map.Add("SquareEnemy", 10, SQUARE_Y, {}, "Lonely");
    // Installed before Load, so a complaint made while the level is being built is caught too.
    LogCapture log;
    Load(map, {6, GROUND + 0.5f}, {10, 7});
    EnemyController* e = Enemy("Lonely");
    ASSERT_NE(e, nullptr);
    Step(Seconds(3));
    // The enemy still counts as moving; staying put shows in its unchanged position and rotation.
    EXPECT_TRUE(Moving(e));
    EXPECT_NEAR(X(e), 10, 0.05f);
    EXPECT_NEAR(e->transform().rotation(), 0, 1);
    int lines = 0;
    for (const auto& line : log.lines) lines += line.find("Lonely") != std::string::npos ? 1 : 0;
    // Three seconds of steps must not repeat the message. Info lines are not collected, so this
    // counts higher or lower levels that mention the name.
    EXPECT_EQ(lines, 1);
}

constexpr float FOLLOWER_Y = GROUND + 0.42f;

class FollowerTest : public EnemyTest {
  protected:
    EnemyController* Follower() { return Enemy("Follower"); }
    FollowEnemyMoveController* Rule() {
        return Follower() ? Follower()->gameObject().GetComponent<FollowEnemyMoveController>() : nullptr;
    }
    // Drops z. Like Vx, it dereferences the follower unchecked, so the map must contain one by
    // that name.
    engine::Vector2 At() {
        engine::Vector3 p = Follower()->transform().position();
        return {p.x, p.y};
    }
    float Vx() { return Follower()->_rigidbody2D->velocity().x; }
};

TEST_F(FollowerTest, ChasesAtAboutHalfTheBallsSpeedAndStopsDeadToTurnRound) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    map.Add("FollowEnemy", 10, FOLLOWER_Y, {}, "Follower");
    Load(map, {19, GROUND + 0.5f}, {12, 7});
    ReviveAtBall();
    float top = 0;
    for (int i = 0; i < Seconds(2); ++i) {
        Step();
        top = std::max(top, Vx());
    }
    EXPECT_GE(top, 3.0f);
    EXPECT_LE(top, 4.2f);
    // Makes sure the follower is really running right before the ball changes sides; otherwise the
    // near-zero speed after the next step would prove nothing.
    ASSERT_GT(Vx(), 2.5f);
    PutBall({At().x - 4, GROUND + 0.5f});
    Step();
    EXPECT_LT(std::abs(Vx()), 0.5f) << "stopped before pushing the other way";
    Step(Seconds(1));
    EXPECT_LT(Vx(), -2.0f);
}

struct HopCase {
    const char* name;
    bool ballUp;  // the ball waits up on the step, else down beside the follower's side of it
    bool water;   // the follower stands in water
    bool hops;
};

TEST_F(FollowerTest, HopsAStepOnlyWhenTheBallIsHigherAndNotInWater) {
    const HopCase cases[] = {
        {"ball up on the step", true, false, true},
        {"ball down on its own level", false, false, false},
        {"in water", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMap map;
        map.Ground(-20, 13, GROUND);
        map.Ground(13, 60, GROUND + 1);  // a one-unit step
        map.Add("FollowEnemy", 10, FOLLOWER_Y, {}, "Follower");
        const engine::Vector2 ball =
            c.ballUp ? engine::Vector2{17, GROUND + 1.5f} : engine::Vector2{12.5f, GROUND + 0.5f};
        Load(map, ball, {12, 7});
        ReviveAtBall();
        // Added after Load because it goes onto the stage, not into the map. The ball waits where
        // it does in the first case, so the water is what makes the difference.
        if (c.water) stage->Box("Pond", {11, GROUND + 0.3f}, {6, 1.6f}, 11, "Water", true);
        float highest = 0;
        for (int i = 0; i < Seconds(3); ++i) {
            Step();
            highest = std::max(highest, At().y);
            // Keep the ball where it waits (a follower that reaches it knocks it about).
            PutBall(ball);
        }
        if (c.hops) {
            // On the step the follower's height is 5.42 and on the ground 4.42, so 5.3 is reached
            // by getting up there, while 4.72 allows for small bounces.
            EXPECT_GT(highest, GROUND + 1.3f) << "up on the step";
        } else {
            EXPECT_LT(highest, FOLLOWER_Y + 0.3f) << "no hop";
        }
        if (c.water) {
            EXPECT_NEAR(Rule()->boxJumpDistance, 0.21f, 0.01f);
        }
    }
}

TEST_F(FollowerTest, ABushIsNothingToHopOver) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    map.Ground(20, 24, GROUND + 3);  // a ledge far ahead, where the ball waits above it
    map.Add("FollowEnemy", 10, FOLLOWER_Y, {}, "Follower");
    map.Add("SortingZone", 11.5f, GROUND, {}, "Bush");
    // The ball starts at y = 8, far above the follower, so its height gives no reason against a
    // hop and the bush itself is what is tested.
    Load(map, {19, GROUND + 3.5f + 0.5f}, {14, 7});
    ReviveAtBall();
    float highest = 0;
    for (int i = 0; i < Seconds(1.5f); ++i) {
        Step();
        highest = std::max(highest, At().y);
    }
    EXPECT_GT(At().x, 12.5f) << "ran on through the bush";
    EXPECT_LT(highest, FOLLOWER_Y + 0.3f);
}

}  // namespace
}  // namespace game::testing
