/*
 * Runs rigid bodies and colliders in a real physics world and checks forces, mass, sleeping, shape
 * changes, convex decomposition, edge chains and parenting. Each scene is built fresh, so no state
 * passes between tests, and time moves only through Step, at 0.02 s per frame. The usual path is
 * to set up objects, bodies and colliders, step, then read the result from the body or from the
 * transform, which have to agree. Expected numbers come from simple mechanics, with tolerances for
 * the solver's rounding and contact skin.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using namespace physics_test;
using testing_support::Trace;

namespace {

TEST(PhysicsBodies, ContinuousForceScalesWithStepAndMass) {
    PhysicsScene s;
    GameObject& light = s.Object("Light", {0, 0});
    auto& a = s.Body(light, RigidbodyType2D::Dynamic, 0);
    light.AddComponent<CircleCollider2D>();
    a.SetMass(2);
    GameObject& heavy = s.Object("Heavy", {0, 5});
    auto& b = s.Body(heavy, RigidbodyType2D::Dynamic, 0);
    heavy.AddComponent<CircleCollider2D>();
    b.SetMass(4);
    a.AddForce({10, 0});
    b.AddForce({10, 0});
    s.Step();
    // A continuous force adds F / m * dt to the velocity: 10 / 2 * 0.02 = 0.1 for the light body
    // and 10 / 4 * 0.02 = 0.05 for the heavy one.
    EXPECT_NEAR(a.velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
    EXPECT_NEAR(b.velocity().x, 10.0f / 4 * 0.02f, 1e-5f);
    b.AddForce({0, 8}, ForceMode2D::Impulse);
    s.Step();
    // An impulse adds J / m with no step length in it: 8 / 4 = 2. The light body got no new force,
    // so it must still be at 0.1; a force that carried over would have made it 0.2.
    EXPECT_NEAR(b.velocity().y, 2.0f, 1e-5f);
    EXPECT_NEAR(a.velocity().x, 0.1f, 1e-5f) << "forces last one step";
}

TEST(PhysicsBodies, MassStaysAsSetWhateverTheColliders) {
    PhysicsScene s;
    GameObject& o = s.Object("O", {0, 0});
    auto& rb = s.Body(o, RigidbodyType2D::Dynamic);
    rb.SetMass(3);
    auto& box = s.Box(o, {4, 4});
    EXPECT_NEAR(rb.body()->GetMass(), 3.0f, 1e-5f);
    box.SetSize({1, 1});
    box.SetDensity(10);
    EXPECT_NEAR(rb.body()->GetMass(), 3.0f, 1e-5f);
    // Box2D works out mass from the fixtures again when the body type or fixed rotation changes,
    // so the chosen mass of 3 has to survive each of these calls.
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    rb.SetFreezeRotation(true);
    EXPECT_NEAR(rb.body()->GetMass(), 3.0f, 1e-5f);
    rb.SetUseAutoMass(true);
    EXPECT_NEAR(rb.mass(), 10.0f, 1e-4f) << "density 10 x area 1";
}

TEST(PhysicsBodies, GravityScaleDampingFixedRotationSleepAndWake) {
    PhysicsScene s;
    GameObject& o = s.Object("O", {0, 10});
    auto& rb = s.Body(o, RigidbodyType2D::Dynamic, 0);
    s.Box(o, {1, 1});
    s.Step(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10.0f) << "gravity scale 0 hangs still";
    rb.SetGravityScale(2);
    s.Step();
    // One step from rest: -9.81 * 2 * 0.02 = -0.3924.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 2 * 0.02f, 1e-4f);

    rb.SetGravityScale(0);
    rb.SetVelocity({4, 0});
    rb.SetDrag(5);
    s.Step(20);
    // Twenty steps are 0.4 s, and exponential decay at rate 5 would leave about 4 * e^-2 = 0.54.
    // The bound of 2 is loose so the exact damping formula is not pinned down.
    EXPECT_LT(rb.velocity().x, 4 * 0.5f);
    rb.SetDrag(0);

    rb.SetFreezeRotation(true);
    rb.AddTorque(100, ForceMode2D::Impulse);
    s.Step();
    EXPECT_EQ(rb.angularVelocity(), 0.0f);

    rb.SetVelocity({1, 0});
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    float x = o.transform().position().x;
    s.Step(5);
    EXPECT_EQ(o.transform().position().x, x) << "a sleeping body stays";
    rb.WakeUp();
    // Box2D zeroes a body's velocity when it is put to sleep, so the earlier value is gone and has
    // to be set again after waking.
    rb.SetVelocity({1, 0});
    s.Step(5);
    EXPECT_GT(o.transform().position().x, x);
}

TEST(PhysicsBodies, KinematicMovePositionAndStaticIgnoresForces) {
    PhysicsScene s;
    GameObject& o = s.Object("Platform", {0, 0});
    auto& rb = s.Body(o, RigidbodyType2D::Kinematic);
    s.Box(o, {2, 0.2f});
    // Covering 0.5 in one step takes a velocity of 0.5 / 0.02 = 25. That velocity must be gone
    // after the step, or the platform would drift on.
    rb.MovePosition({0.5f, 0});
    s.Step();
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-6f) << "the move's velocity lasts one step";
    rb.SetBodyType(RigidbodyType2D::Static);
    rb.AddForce({100, 0});
    s.Step(3);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
}

TEST(PhysicsBodies, ZeroSizeRemovesTheFixtureAndExactBounds) {
    PhysicsScene s;
    Trace trace;
    s.Ground();
    GameObject& crate = s.Object("Crate", {1, 0.5f});
    s.Body(crate, RigidbodyType2D::Dynamic);
    auto& box = s.Box(crate, {1, 1});
    crate.AddComponent<ContactProbe>(trace);
    s.Step(3);
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Crate:CollisionEnter:Ground"});
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f) << "no Box2D skin (0.01) in the bounds";
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-3f);

    // A box with no width has no area, so its fixture goes at once, while the exit hook is seen
    // after the next step.
    box.SetSize({0, 1});
    EXPECT_FALSE(box.HasFixtures());
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Crate:CollisionExit:Ground"});
    s.Step(20);
    EXPECT_LT(crate.transform().position().y, 0.0f) << "without a fixture the crate falls through";
    box.SetSize({1, 1});
    EXPECT_TRUE(box.HasFixtures());

    // Scale changes the shape too, and a zero scale removes it without an assertion.
    GameObject& ball = s.Object("Ball", {5, 5});
    auto& circle = ball.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetOffset({1, 0});
    ball.transform().SetLocalScale({2, 2});
    s.Step();
    EXPECT_NEAR(circle.bounds().extents.x, 1.0f, 1e-5f);
    // The scale of 2 applies to the offset as well as the radius: the centre is 5 + 1 * 2 = 7 and
    // the radius 0.5 * 2 = 1.
    EXPECT_NEAR(circle.bounds().center.x, 7.0f, 1e-5f);
    EXPECT_NEAR(circle.fixtures()[0]->GetShape()->m_radius, 1.0f, 1e-5f);
    ball.transform().SetLocalScale({0, 0});
    s.Step();
    EXPECT_FALSE(circle.HasFixtures());
    // This size is not zero but lies far below Box2D's linear slop of 0.005, and it gets no
    // fixture either.
    box.SetSize({1e-4f, 1e-4f});
    EXPECT_FALSE(box.HasFixtures());
}

TEST(PhysicsBodies, ConcavePolygonIsSplitIntoConvexPiecesOfAtMostEight) {
    std::vector<Vector2> comb;  // a comb with 6 teeth: 26 corners, deeply concave
    for (int i = 0; i < 6; ++i) {
        float x = static_cast<float>(i);
        // Each round adds a tooth 0.5 wide from y 0 to 1 and the gap after it, four corners in
        // all, so six teeth and the two top corners make 26.
        comb.push_back({x, 0});
        comb.push_back({x + 0.5f, 0});
        comb.push_back({x + 0.5f, 1});
        comb.push_back({x + 1, 1});
    }
    comb.push_back({6, 2});
    // The bar above the teeth is now closed. The whole area is 6 * 1 for the bar plus 6 * 0.5 * 1
    // for the teeth, 9 in all, and the pieces have to add up to it.
    comb.push_back({0, 2});
    std::reverse(comb.begin(), comb.end());  // clockwise input is fine too
    auto pieces = DecomposeConvex(comb, 8);
    ASSERT_FALSE(pieces.empty());
    float area = 0;
    for (auto& p : pieces) {
        EXPECT_LE(p.size(), 8u);
        // A positive signed area means counterclockwise, so pieces come out in that order although
        // the outline went in clockwise. The outline's own area is negative, hence the fabs below.
        EXPECT_GT(SignedArea(p), 0.0f);
        area += SignedArea(p);
    }
    EXPECT_NEAR(area, std::fabs(SignedArea(comb)), 1e-3f);

    PhysicsScene s;
    GameObject& o = s.Object("Comb", {0, 0});
    auto& poly = o.AddComponent<PolygonCollider2D>();
    poly.SetPoints(comb);
    EXPECT_EQ(poly.fixtureCount(), poly.pieceCount());
    EXPECT_TRUE(s.world.OverlapPoint({0.25f, 0.5f}));
    EXPECT_FALSE(s.world.OverlapPoint({0.75f, 0.5f})) << "between two teeth";
    Bounds b = poly.bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-5f);
    EXPECT_NEAR(b.max().y, 2, 1e-5f);
    poly.SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_FALSE(poly.HasFixtures()) << "a flat outline has no area";
}

// A finely drawn hill (thousands of corners, collinear runs included) keeps its whole area in
// convex pieces; the run of corners on one straight line must not be lost or split into slivers.
TEST(PhysicsBodies, ADetailedHillDecomposesWithoutLosingArea) {
    std::vector<Vector2> hill;
    for (int i = 0; i < 3000; ++i) {
        const float x = static_cast<float>(i) * 0.1f;
        // Corners 1001 to 1199 lie on one level line at y 4, which gives a long collinear run with
        // a sharp jump at each end.
        const float y = i > 1000 && i < 1200 ? 4.0f : 5.0f + std::sin(x * 0.7f) * 2.0f + std::sin(x * 3.1f) * 0.4f;
        hill.push_back({x, y});
    }
    hill.push_back({300, 0});
    hill.push_back({150, 0});  // a corner on the straight bottom edge
    hill.push_back({0, 0});
    std::reverse(hill.begin(), hill.end());
    auto pieces = DecomposeConvex(hill, 8);
    ASSERT_FALSE(pieces.empty());
    // Summed in double so that rounding over very many small pieces does not build up towards the
    // tolerance.
    double area = 0;
    for (auto& p : pieces) {
        ASSERT_LE(p.size(), 8u);
        ASSERT_GE(p.size(), 3u);
        for (std::size_t i = 0; i < p.size(); ++i) {
            Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
            // The cross product of three corners in a row is positive for a left turn and zero on
            // a straight line. The small negative limit lets rounding on collinear corners pass,
            // and the modulo wraps the check past the last corner.
            ASSERT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-4f) << "a piece is not convex";
        }
        area += SignedArea(p);
    }
    EXPECT_NEAR(area, std::fabs(SignedArea(hill)), 0.05);
}

TEST(PhysicsBodies, EdgeChainHasNoGhostBumpsAndIsTwoSided) {
    PhysicsScene s;
    GameObject& terrain = s.Object("Terrain", {0, 0}, LAYER_TERRAIN);
    auto& edge = terrain.AddComponent<EdgeCollider2D>();
    std::vector<Vector2> pts;
    // 81 points spaced 0.5 apart, from x -10 to 30, make 80 segments in one flat line.
    for (int i = -20; i <= 60; ++i) pts.push_back({static_cast<float>(i) * 0.5f, 0});
    edge.SetPoints(pts);
    GameObject& crate = s.Object("Crate", {0, 0.5f});
    auto& rb = s.Body(crate, RigidbodyType2D::Dynamic);
    // Without friction the only thing that could slow the crate is catching on a joint, which is
    // what the lowest speed is watched for.
    s.Box(crate, {1, 1}).SetFriction(0);
    rb.SetVelocity({6, 0});
    float maxY = -1, minY = 1, minVx = 6;
    // 150 steps are 3 s, so at speed 6 the crate gets to about x 18, past the 15 asked for and
    // well short of the chain's end at 30.
    for (int i = 0; i < 150; ++i) {
        s.Step();
        if (i < 5) continue;  // settling onto Box2D's skin of 0.015
        maxY = std::max(maxY, crate.transform().position().y);
        minY = std::min(minY, crate.transform().position().y);
        minVx = std::min(minVx, rb.velocity().x);
    }
    EXPECT_GT(crate.transform().position().x, 15.0f);
    EXPECT_LT(maxY - minY, 0.002f) << "a box sliding over 80 joints never catches a corner";
    EXPECT_LT(maxY, 0.52f);
    EXPECT_GT(minVx, 5.9f);
    EXPECT_NEAR(std::fabs(rb.rotation()), 0.0f, 0.5f);
    // From below it is solid as well.
    GameObject& ball = s.Object("Ball", {3, -2});
    auto& brb = s.Body(ball, RigidbodyType2D::Dynamic, 0);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    // With no gravity, 30 steps at speed 10 would carry the ball 6 units, from y -2 to 4, if the
    // chain let it through from below.
    brb.SetVelocity({0, 10});
    s.Step(30);
    EXPECT_LT(ball.transform().position().y, 0.0f);

    // The crate has slid far past x 2, and the ball at x 3 has a radius of only 0.25, so nothing
    // but the terrain is in the ray's way.
    auto hit = s.world.Raycast({2, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), &terrain);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST(PhysicsBodies, CrateRidesATweenedPlatformKeepingItsOwnVelocity) {
    PhysicsScene s;
    GameObject& platform = s.Object("Platform", {0, 0});
    s.Body(platform, RigidbodyType2D::Kinematic);
    s.Box(platform, {4, 0.5f});
    GameObject& crate = s.Object("Crate", {0, 0.75f});
    auto& rb = s.Body(crate, RigidbodyType2D::Dynamic);
    s.Box(crate, {1, 1});
    s.Step(10);
    // The game makes a rider a child of its carrier (the IParent rule); the tween moves the carrier.
    crate.transform().SetParent(&platform.transform());
    DoMove(s.runtime.tweens(), platform.transform(), {4, 2}, 1.0f).SetEase(Ease::Linear);
    // Fifty steps of 0.02 s match the tween's one second; the five after it let the tween finish
    // and the crate settle.
    for (int i = 0; i < 50; ++i) s.Step();
    s.Step(5);
    EXPECT_NEAR(platform.transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(crate.transform().position().x, 4.0f, 0.05f);
    // The platform ends at y 2 with its top at 2.25, and half the crate's height on top of that
    // gives 2.75.
    EXPECT_NEAR(crate.transform().position().y, 2.75f, 0.05f);
    // The parent's movement has to reach the Box2D body too, not just the transform, or the two
    // would drift apart.
    EXPECT_NEAR(rb.body()->GetPosition().x, crate.transform().position().x, 1e-4f);

    // Destroying the carrier leaves the rider in the scene, where it came from.
    rb.SetVelocity({1, 0});
    s.runtime.Destroy(platform);
    s.Step();
    EXPECT_FALSE(crate.IsDestroying());
    EXPECT_EQ(crate.parent(), nullptr);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 0.05f) << "the rider keeps its own velocity";
    s.Step(3);
    EXPECT_TRUE(crate.Handle());
}

TEST(PhysicsBodies, BodyFollowsParentMoveKeepingVelocity) {
    PhysicsScene s;
    GameObject& carrier = s.Object("Carrier", {0, 0});
    GameObject& ball = s.runtime.CreateObject("Ball", &carrier.transform());
    auto& rb = s.Body(ball, RigidbodyType2D::Dynamic, 0);
    ball.AddComponent<CircleCollider2D>();
    rb.SetVelocity({1, 0});
    s.Step();
    carrier.transform().SetLocalPosition({10, 0, 0});
    s.Step();
    // Two steps at speed 1 add 2 * 0.02 = 0.04 to the carrier's jump of 10. The jump moves the
    // body without being turned into velocity, which therefore stays at 1.
    EXPECT_NEAR(rb.position().x, 10.0f + 0.04f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

// Final positions in order of creation, so the same index means the same body in both runs.
struct RunResult {
    std::vector<Vector2> positions;
};

// Builds a whole scene, runs it for 200 steps and copies the positions out before the scene and
// its bodies are destroyed. Turned boxes and circles fall in four columns 0.9 apart, close enough
// to collide and pile up, so the result depends on the order in which contacts are solved.
RunResult Simulate() {
    PhysicsScene s;
    s.Ground();
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& o =
            s.Object(physics_test::Numbered("B", i), {static_cast<float>(i % 4) * 0.9f, 1.0f + i * 1.1f});
        o.transform().SetLocalRotation(static_cast<float>(i * 17));
        auto& rb = s.Body(o, RigidbodyType2D::Dynamic);
        if (i % 2)
            o.AddComponent<CircleCollider2D>().SetRadius(0.45f);
        else
            s.Box(o, {0.8f, 0.8f});
        bodies.push_back(&rb);
    }
    for (int i = 0; i < 200; ++i) s.Step();
    RunResult r;
    for (auto* rb : bodies) r.positions.push_back(rb->position());
    return r;
}

TEST(PhysicsBodies, TwoIdenticalRunsGiveIdenticalPositions) {
    RunResult a = Simulate();
    RunResult b = Simulate();
    ASSERT_EQ(a.positions.size(), b.positions.size());
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
        // Compared exactly, not within a tolerance: in a pile of colliding bodies, even a last-bit
        // difference can grow from step to step.
        EXPECT_EQ(a.positions[i].x, b.positions[i].x) << i;
        EXPECT_EQ(a.positions[i].y, b.positions[i].y) << i;
    }
}

}  // namespace
