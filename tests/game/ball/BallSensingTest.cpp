/*
 * Checks what the ball reports about its surroundings: ground, elements, crates, water, walls and
 * its own position. Most tests hang the ball without gravity at an exact height, step once so that
 * the sensing sees the scene, and then ask it questions, so geometry, layers and tags alone decide
 * the answers. Pairs of tests often differ in one detail, such as a tag or a few hundredths of
 * height, to pin down the exact rule.
 */
#include "BallFixture.h"

namespace game::testing {
namespace {

// A ball of extents (0.5, 0.5) held still at `gap` above flat ground.
class HoverTest : public BallTest {
  protected:
    // With a radius of 0.5 the ball's bottom ends up exactly `gap` above the ground at 0. Extra
    // objects are added after the ground, and the final false leaves the ball without gravity so
    // that the gap survives the step.
    void Hover(float gap, const BallStage::Builder& more = {}) {
        Load(
            {0, 0.5f + gap},
            [more](BallStage& s, engine::Scene& scene) {
                s.Ground(0, 20);
                if (more) more(s, scene);
            },
            false);
        Step();
    }
};

TEST_F(HoverTest, GroundedUpTo005AboveTheGround) {
    Hover(0.04f);
    EXPECT_FLOAT_EQ(ball().bounds().extents.y, 0.5f);
    EXPECT_FLOAT_EQ(sensing().ballBoxCastDistance, 0.3f);
    EXPECT_TRUE(sensing().IsInGround()) << "0.04 above the ground";
}

TEST_F(HoverTest, NotGroundedAt006AboveTheGround) {
    Hover(0.06f);
    EXPECT_FALSE(sensing().IsInGround()) << "0.06 above the ground";
}

// Level terrain is an edge chain rather than a box.
TEST_F(HoverTest, EdgeTerrainHasTheSameMargin) {
    for (float gap : {0.04f, 0.06f}) {
        // Each gap gets a fresh stage, so the ball and terrain of the previous round cannot affect
        // the result.
        stage = std::make_unique<BallStage>();
        Load(
            {0, 0.5f + gap},
            [](BallStage& s, engine::Scene&) {
                engine::GameObject& terrain = s.Box("Hill", {0, -5}, {1, 1});
                // The box only serves as a carrier. With its collider off, the edge is the sole
                // ground: its points at local y 5 on an object at -5 lie at world height 0.
                terrain.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
                auto& edge = terrain.AddComponent<engine::EdgeCollider2D>();
                edge.SetPoints({{-10, 5}, {0, 5}, {10, 5}});
            },
            false);
        Step();
        EXPECT_EQ(sensing().IsInGround(), gap < 0.05f) << "gap " << gap;
    }
}

TEST_F(HoverTest, TriggerAreasAreNotGround) {
    Load(
        {0, 5},
        [](BallStage& s, engine::Scene&) {
            // Both triggers reach from 4 to 5 and the ball's bottom is at 4.5, so they overlap the
            // ball and would count if triggers were not left out.
            s.Box("Coin", {0, 4.5f}, {1, 1}, BallStage::LAYER_ELEMENT, "Coin", true);
            s.Box("CheckPoint", {0, 4.5f}, {1, 1}, BallStage::LAYER_TERRAIN, "Untagged", true);
        },
        false);
    Step();
    EXPECT_FALSE(sensing().IsInGround());
}

TEST_F(HoverTest, TheBallsOwnColliderIsNeverGround) {
    // The scene has no other objects from the test, so a hit could only come from the ball itself.
    Load({0, 5}, {}, false);
    Step();
    EXPECT_FALSE(sensing().IsInGround());
}

TEST_F(HoverTest, NotElementTagHidesTheElement) {
    Hover(3, [](BallStage& s, engine::Scene&) {
        s.Box("Plank", {0, 3.0f}, {2, 0.2f}, BallStage::LAYER_ELEMENT, "NotElement");
    });
    // Ball centre at 3.5, plank top at 3.1: within radius + 0.1 = 0.6.
    EXPECT_FALSE(sensing().IsOnElement());
    EXPECT_FALSE(sensing().IsOnCrate());
}

TEST_F(HoverTest, ElementBelowIsOnElement) {
    Hover(3, [](BallStage& s, engine::Scene&) {
        // Same plank as in the test before; only the tag differs, so the tag alone decides.
        s.Box("Plank", {0, 3.0f}, {2, 0.2f}, BallStage::LAYER_ELEMENT, "Untagged");
    });
    EXPECT_TRUE(sensing().IsOnElement());
    EXPECT_FALSE(sensing().IsOnCrate());
}

TEST_F(HoverTest, CrateCountsOnlyWhenItsObjectIsBelowTheBallsCentre) {
    Hover(3, [](BallStage& s, engine::Scene&) {
        s.Box("Crate", {0, 3.0f}, {1, 0.2f}, BallStage::LAYER_ELEMENT, "Crate");
    });
    EXPECT_TRUE(sensing().IsOnElement());
    EXPECT_TRUE(sensing().IsOnCrate());
}

TEST_F(HoverTest, CrateWhoseObjectIsAboveTheCentreIsNotStoodOn) {
    // The crate's collider sits under the ball, but its object (pivot) is above the ball's centre.
    Hover(3, [](BallStage& s, engine::Scene&) {
        // The offset of -1 brings the collider down to 3.0, where the previous test had it, while
        // the object stays at 4.0, above the ball's centre at 3.5.
        engine::GameObject& crate = s.Box("Crate", {0, 4.0f}, {1, 0.2f}, BallStage::LAYER_ELEMENT, "Crate");
        crate.GetComponent<engine::BoxCollider2D>()->SetOffset({0, -1.0f});
    });
    EXPECT_TRUE(sensing().IsOnElement());
    EXPECT_FALSE(sensing().IsOnCrate());
}

TEST_F(HoverTest, WaterAreaReachesTwiceAsFarAsTheElementRay) {
    // Ball centre at 3.5; the short ray reaches 2.9, the water ray 2.3.
    Hover(3, [](BallStage& s, engine::Scene&) {
        s.Box("Water", {0, 2.0f}, {4, 0.6f}, BallStage::LAYER_TERRAIN, "Water", true);
        // The plank spans x 2.5 to 3.5, clear of the ray straight down from the ball at x 0.
        s.Box("Plank", {3, 2.5f}, {1, 0.2f}, BallStage::LAYER_ELEMENT, "Untagged");
    });
    EXPECT_TRUE(sensing().IsInWaterArea()) << "water top at 2.3";
    EXPECT_FALSE(sensing().IsOnElement());
}

TEST_F(HoverTest, ElementRayMissesWhatTheWaterRayWouldReach) {
    Hover(3, [](BallStage& s, engine::Scene&) {
        s.Box("Plank", {0, 2.5f}, {1, 0.2f}, BallStage::LAYER_ELEMENT, "Untagged");
    });
    EXPECT_FALSE(sensing().IsOnElement()) << "plank top at 2.6 is beyond 0.6 below the centre";
}

TEST_F(HoverTest, LimitTerrainOnEitherSide) {
    Hover(3, [](BallStage& s, engine::Scene&) {
        // The inner faces are at 0.65 - 0.1 = 0.55 on either side, and the ball's edge is at 0.5.
        // The argument 1 asks about the right, -1 about the left.
        s.Box("Wall", {0.65f, 3.5f}, {0.2f, 2}, BallStage::LAYER_TERRAIN, "Terrain");
        s.Box("Crate", {-0.65f, 3.5f}, {0.2f, 2}, BallStage::LAYER_ELEMENT, "Crate");
    });
    EXPECT_TRUE(sensing().IsLimitTerrian(1)) << "terrain 0.05 beyond the ball's edge";
    EXPECT_TRUE(sensing().IsLimitTerrian(-1)) << "an element counts too";
}

TEST_F(HoverTest, PositionsAndBallIsInLeft) {
    Hover(1);
    // The ball's own x is used so that the first comparison is an exact tie.
    const float x = sensing().XCurentPosition();
    EXPECT_TRUE(sensing().BallIsInLeft(x)) << "equal x";
    EXPECT_TRUE(sensing().BallIsInLeft(x + 1));
    EXPECT_FALSE(sensing().BallIsInLeft(x - 1));
    EXPECT_NEAR(sensing().PositionUnder().y, sensing().YCurentPosition() - 0.5f, 1e-5f);
    EXPECT_EQ(sensing().BallObject(), &ball().gameObject());
}

TEST(BallRelativePositionAlone, NoBall) {
    // Without a ball the queries must still answer: the position reads as 0, which counts as left
    // of 3.
    BallRelativePosition sensing;
    sensing.Initialize();
    EXPECT_TRUE(sensing.BallIsInLeft(3));
    EXPECT_EQ(sensing.XCurentPosition(), 0);
    EXPECT_FALSE(sensing.IsInGround());
    EXPECT_EQ(sensing.BallObject(), nullptr);
}

TEST_F(BallTest, MoveToStartPointRestsTheBallOnThePoint) {
    Load({0, 10}, {}, false);
    EXPECT_EQ(body().gravityScale(), 0) << "the ball hangs still until the level places it";
    movement().MoveToStartPoint(3, 2);
    EXPECT_NEAR(position().x, 3, 1e-5f);
    // The point marks where the ball's bottom goes, so the centre ends up one radius higher: 2 +
    // 0.5.
    EXPECT_NEAR(position().y, 2.5f, 1e-5f);
    // Placing the ball also gives it back its gravity; until then it would hang in the air.
    EXPECT_EQ(body().gravityScale(), stage->prefab.gravityScale);
}

}  // namespace
}  // namespace game::testing
