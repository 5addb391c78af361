/*
 * Asks the physics world geometric questions (rays, box casts, overlaps) about a small fixed scene
 * and compares hits with distances worked out by hand. The queries run without stepping the world,
 * so they also prove that moved transforms and changed layers are taken over by the query itself.
 * Filters decide which layers count and whether triggers do, and many checks repeat one query with
 * another filter to separate the solid wall from the trigger coin.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Edges the tests calculate with: the coin covers x 1.75 to 2.25 and y 0.75 to 1.25, the wall x
// 4.5 to 5.5 and y 0 to 2, and the ground's top is at y = 0. The coin is a trigger on its own
// layer; the wall is on the terrain layer.
struct QueryScene : PhysicsScene {
    GameObject* ground;
    GameObject* wall;
    GameObject* coin;
    QueryScene() {
        ground = &Ground();
        wall = &Object("Wall", {5, 1}, LAYER_TERRAIN);
        Box(*wall, {1, 2});
        coin = &Object("Coin", {2, 1}, LAYER_ELEMENT);
        Box(*coin, {0.5f, 0.5f}, true);
    }
};

TEST(PhysicsQueries, RaycastFirstHitAndAllHitsSortedWithTriggerChoice) {
    QueryScene s;
    auto hit = s.world.Raycast({0, 1}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), s.coin) << "triggers count by default";
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.75f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    auto solid =
        s.world.Raycast({0, 1}, {1, 0}, 10, ContactFilter2D::Layers(CollisionMatrix::ALL_LAYERS, false));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid.gameObject(), s.wall);
    // With triggers left out the ray passes through the coin and reaches the wall's left edge at
    // 4.5.
    EXPECT_NEAR(solid.distance, 4.5f, 1e-4f);

    auto all = s.world.RaycastAll({0, 1}, {1, 0}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), s.coin);
    EXPECT_EQ(all[1].gameObject(), s.wall);
    EXPECT_LT(all[0].distance, all[1].distance);

    auto terrainOnly = s.world.RaycastAll({0, 1}, {1, 0}, 10, ContactFilter2D::Layers(1u << LAYER_TERRAIN));
    ASSERT_EQ(terrainOnly.size(), 1u);
    EXPECT_EQ(terrainOnly[0].gameObject(), s.wall);
    EXPECT_FALSE(s.world.Raycast({0, 1}, {1, 0}, 4, ContactFilter2D::Layers(1u << LAYER_TERRAIN)))
        << "the wall is beyond the ray's length";
}

// A ray without length or direction is a miss and not an error, even when it starts inside the
// coin at (2, 1). Near 1e11 neighbouring floats are 8192 apart, so adding 0.01 to x gives the same
// x and the ray collapses to a point.
TEST(PhysicsQueries, LongRayDownHitsTerrainAndZeroLengthRaysAreSafe) {
    QueryScene s;
    auto hit = s.world.Raycast({-3, 50}, {0, -1}, 100, ContactFilter2D::Layers(1u << LAYER_TERRAIN));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), s.ground);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 50.0f, 1e-3f);
    EXPECT_FALSE(s.world.Raycast({0, 1}, {1, 0}, 0));
    EXPECT_FALSE(s.world.Raycast({0, 1}, {0, 0}, 5));
    EXPECT_TRUE(s.world.RaycastAll({2, 1}, {0, 0}, 0).empty());
    EXPECT_FALSE(s.world.Raycast({0, 1}, {1, 0}, -1));
    // Far out, a short ray rounds to no length: no hit, and no abort inside the physics engine.
    EXPECT_FALSE(s.world.Raycast({1e11f, 1}, {1, 0}, 0.01f));
    EXPECT_TRUE(s.world.RaycastAll({1e11f, 1}, {0, -1}, 0.01f).empty());
}

// Queries between steps see objects moved since the last one, also when nothing else changed.
TEST(PhysicsQueries, AQuerySeesATransformMovedSinceTheLastQuery) {
    QueryScene s;
    // Leaves out the coin by its layer, not for being a trigger, so the wall is the first thing
    // these rays can meet.
    const auto solid = ContactFilter2D::Layers(1u << LAYER_TERRAIN);
    ASSERT_EQ(s.world.Raycast({0, 1}, {1, 0}, 10, solid).gameObject(), s.wall);
    // The same ray again, with nothing changed in between. If the world skips its update for an
    // unchanged scene, the move below must still be noticed after such a skip.
    ASSERT_EQ(s.world.Raycast({0, 1}, {1, 0}, 10, solid).gameObject(), s.wall);
    s.wall->transform().SetPosition({-5, 1, 0});
    EXPECT_FALSE(s.world.Raycast({0, 1}, {1, 0}, 10, solid)) << "the wall moved behind the ray";
    EXPECT_EQ(s.world.Raycast({0, 1}, {-1, 0}, 10, solid).gameObject(), s.wall);
    // A layer change moves nothing, yet the next query has to see it as well.
    s.wall->SetLayer(LAYER_ELEMENT);
    EXPECT_FALSE(s.world.Raycast({0, 1}, {-1, 0}, 10, solid)) << "the wall left the terrain layer";
}

TEST(PhysicsQueries, BoxCastDownFindsGroundWithFilter) {
    QueryScene s;
    // Takes the layers that LAYER_BALL collides with from the matrix and leaves triggers out, as
    // the coin check at the end shows.
    ContactFilter2D filter = ContactFilter2D::CollisionsOf(s.world.collisionMatrix(), LAYER_BALL);
    auto hit = s.world.BoxCast({0, 1}, {0.5f, 0.5f}, 0, {0, -1}, 2, filter);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), s.ground);
    // The box's lower edge starts at 1 - 0.25 = 0.75, so that is the way to the ground. The
    // tolerance is looser than for rays because a shape cast may stop slightly short of touching.
    EXPECT_NEAR(hit.distance, 0.75f, 0.03f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(s.world.BoxCast({0, 1}, {0.5f, 0.5f}, 0, {0, -1}, 0.5f, filter)) << "too short";
    // A coin in the way is a trigger: the filter leaves it out, the default filter does not.
    EXPECT_EQ(s.world.BoxCast({2, 3}, {0.5f, 0.5f}, 0, {0, -1}, 5, filter).gameObject(), s.ground);
    EXPECT_EQ(s.world.BoxCast({2, 3}, {0.5f, 0.5f}, 0, {0, -1}, 5).gameObject(), s.coin);
}

TEST(PhysicsQueries, BoxCastStartingInsideHitsAtDistanceZero) {
    QueryScene s;
    // From inside the wall, straight up: the wall itself is the first hit, at distance 0.
    auto hit = s.world.BoxCast({5, 1}, {2.5f, 0.6f}, 0, {0, 1}, 2,
                               ContactFilter2D::Layers(1u << LAYER_TERRAIN, false));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), s.wall);
    EXPECT_EQ(hit.distance, 0.0f);
    // There is no surface to take a normal from when the cast starts in overlap, so the expected
    // normal points against the cast direction: up becomes down.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
    // Unlike a ray, a box has an area even when it does not move, so length 0 works as an overlap
    // test.
    auto still = s.world.BoxCast({5, 1}, {0.2f, 0.2f}, 0, {0, 1}, 0);
    EXPECT_EQ(still.gameObject(), s.wall) << "a zero-length cast still reports what it starts in";
}

TEST(PhysicsQueries, RotatedBoxCastUsesItsAngle) {
    PhysicsScene s;
    GameObject& post = s.Object("Post", {0, 0});
    s.Box(post, {0.2f, 0.2f});
    // A 2 x 0.1 bar 1.5 to the left of the post, swept right. Lying flat it passes under the post's
    // top-left corner region only if turned; turned 90 degrees it is tall and must hit.
    Vector2 start{-1.5f, 0.8f};
    EXPECT_FALSE(s.world.BoxCast(start, {2, 0.1f}, 0, {1, 0}, 3)) << "flat bar passes above the post";
    // Turned, the bar covers y from -0.2 to 1.8 and crosses the post, while flat it covers 0.75 to
    // 0.85, above the post's top at 0.1.
    auto hit = s.world.BoxCast(start, {2, 0.1f}, 90, {1, 0}, 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), &post);
    // The distance between centres less both half widths along the sweep: 1.5 - 0.1 - 0.05 = 1.35.
    EXPECT_NEAR(hit.distance, 1.5f - 0.1f - 0.05f, 0.03f);
}

TEST(PhysicsQueries, CircleAndBoxOverlapWithMasks) {
    QueryScene s;
    EXPECT_EQ(s.world.OverlapCircle({2, 1}, 0.1f), s.coin->GetComponent<Collider2D>());
    EXPECT_EQ(
        s.world.OverlapCircle({2, 1}, 0.1f, ContactFilter2D::Layers(CollisionMatrix::ALL_LAYERS, false)),
        nullptr);
    EXPECT_EQ(s.world.OverlapCircle({3.0f, 1}, 0.5f), nullptr)
        << "0.25 away from the coin and 1.5 from the wall";
    // Covers x 1.5 to 5.5 and y 0 to 1: it overlaps coin and wall and just touches the ground
    // along y = 0, which counts as the third hit.
    auto all = s.world.OverlapBoxAll({3.5f, 0.5f}, {4, 1}, 0);
    ASSERT_EQ(all.size(), 3u);
    // At 45 degrees the bar reaches about 0.74 to each side, x 2.46 to 3.94, and clears both
    // neighbours. Flat, as below, it starts at x = 2.2 and overlaps the coin by 0.05.
    auto rotated = s.world.OverlapBoxAll({3.2f, 1.2f}, {2.0f, 0.1f}, 45);
    EXPECT_TRUE(rotated.empty()) << "the turned bar lies between coin and wall";
    EXPECT_EQ(s.world.OverlapBox({3.2f, 1.2f}, {2.0f, 0.1f}, 0), s.coin->GetComponent<Collider2D>());
    EXPECT_EQ(s.world.OverlapPoint({5, 1.5f}), s.wall->GetComponent<Collider2D>());
    EXPECT_EQ(s.world.OverlapPoint({5, 2.5f}), nullptr);
}

TEST(PhysicsQueries, QueriesSeeTransformsMovedSinceTheLastStep) {
    QueryScene s;
    // No step follows the move, so the expected 7.5 (8 less the half width 0.5) depends on the
    // query picking up the new position.
    s.wall->transform().SetLocalPosition({8, 1, 0});
    auto hit = s.world.Raycast({0, 1}, {1, 0}, 10, ContactFilter2D::Layers(1u << LAYER_TERRAIN));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

}  // namespace
