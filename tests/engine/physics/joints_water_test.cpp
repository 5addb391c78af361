/*
 * Runs hinge joints and a buoyancy effector until they settle, then compares the poses with values
 * worked out by hand. The joint tests turn a lever between its limits and break a hanging chain.
 * The water tests share a pool with a known density and surface, so a floating body's depth
 * follows from its mass and area. Step counts are generous because the checks look at the state
 * after the motion has ended or has gone clearly past a bound.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;

namespace {

TEST(PhysicsJoints, HingeLimitsStopTheTurn) {
    PhysicsScene s;
    GameObject& pivot = s.Object("Pivot", {0, 0});
    auto& pivotBody = s.Body(pivot, RigidbodyType2D::Static);
    GameObject& lever = s.Object("Lever", {1, 0});
    s.Body(lever, RigidbodyType2D::Dynamic);
    s.Box(lever, {2, 0.2f});
    auto& hinge = lever.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-1, 0});  // the lever's left end, at the pivot
    hinge.SetUseLimits(true);
    hinge.SetLimits(-30, 10);
    hinge.SetConnectedBody(&pivotBody);
    ASSERT_TRUE(hinge.IsConnected());
    s.Step(150);
    EXPECT_NEAR(hinge.jointAngle(), -30.0f, 1.0f) << "gravity turns it down to the lower limit";
    // The pivot is static and not rotated, so the joint angle and the lever's own rotation must
    // agree.
    EXPECT_NEAR(lever.transform().rotation(), -30.0f, 1.0f);
    Vector2 end = lever.transform().TransformPoint({-1, 0});
    EXPECT_NEAR(end.x, 0.0f, 0.02f) << "the anchor stays on the pivot";
    EXPECT_NEAR(end.y, 0.0f, 0.02f);
    // Reversing gravity pushes the same lever to the other stop, which tests the upper limit
    // without building a second scene.
    s.world.SetGravity({0, 9.81f});
    s.Step(150);
    EXPECT_NEAR(hinge.jointAngle(), 10.0f, 1.0f);
    hinge.SetUseLimits(false);
    s.Step(150);
    EXPECT_GT(lever.transform().rotation(), 30.0f)
        << "free, it swings past the old limit under the reversed gravity";
}

TEST(PhysicsJoints, ChainOfLinksHangsFromTheWorldAndSurvivesALinkDestroyed) {
    PhysicsScene s;
    std::vector<GameObject*> links;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        // Link i is centred at -0.74 * i and is 0.74 tall, so the anchor at its top (+0.37) meets
        // the bottom of the link above. The chain starts straight and under no strain, and should
        // stay where it is: the last link at -2.96.
        GameObject& link = s.Object(physics_test::Numbered("Chain_", i), {0, -0.74f * i});
        s.Body(link, RigidbodyType2D::Dynamic);
        s.Box(link, {0.2f, 0.74f});
        auto& hinge = link.AddComponent<HingeJoint2D>();
        hinge.SetAnchor({0, 0.37f});
        hinge.SetConnectedBody(previous);  // the first hangs from the world
        previous = link.GetComponent<Rigidbody2D>();
        links.push_back(&link);
    }
    s.Step(50);
    EXPECT_NEAR(links.back()->transform().position().y, -0.74f * 4, 0.05f);
    // Takes out the middle link, which has a hinge to link 1 and holds link 3. Links 0 and 1 must
    // keep hanging, while 3 and 4 fall together.
    s.runtime.Destroy(*links[2]);
    s.Step(50);
    EXPECT_LT(links.back()->transform().position().y, -5.0f) << "below the break the links fall";
    EXPECT_NEAR(links[1]->transform().position().y, -0.74f, 0.05f);
}

struct Water : PhysicsScene {
    BuoyancyEffector2D* effector;
    GameObject* water;
    Water() {
        water = &Object("Water", {0, -10});
        Box(*water, {20, 20}, true);  // the surface is the top of the box, y = 0
        effector = &water->AddComponent<BuoyancyEffector2D>();
        effector->SetDensity(1);
        // The level is measured from the object's origin: -10 + 10 puts the surface at y = 0,
        // level with the top of the box.
        effector->SetSurfaceLevel(10);
        effector->SetLinearDrag(5);
        effector->SetAngularDrag(5);
    }
};

TEST(PhysicsWater, FloatingBoxSettlesAtTheDepthItsDensityGives) {
    Water s;
    // A flat box (a square of this density would float tilted, which is right but harder to check).
    GameObject& crate = s.Object("Crate", {0, 1});
    auto& rb = s.Body(crate, RigidbodyType2D::Dynamic);
    s.Box(crate, {2, 0.5f});
    rb.SetMass(0.4f);  // density 0.4 in water of density 1: 0.4 of its height under the surface
    s.Step(500);
    // The box is 0.5 tall and has an area of 1, so mass 0.4 puts 0.4 * 0.5 = 0.2 of its height
    // under water, with the bottom at -0.2.
    float bottom = crate.transform().position().y - 0.25f;
    EXPECT_NEAR(bottom, -0.2f, 0.01f) << "settled depth within 0.01";
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.01f);
    EXPECT_NEAR(crate.transform().rotation(), 0.0f, 1.0f);

    s.effector->SetSurfaceLevel(9);  // the surface goes down by one
    s.Step(500);
    // The surface is now at -10 + 9 = -1, and the same 0.2 of draught gives -1.2.
    EXPECT_NEAR(crate.transform().position().y - 0.25f, -1.2f, 0.01f);
}

TEST(PhysicsWater, DenseBodySinksAndBallSeesTheWaterTrigger) {
    Water s;
    testing_support::Trace trace;
    GameObject& ball = s.Object("Ball", {3, 1}, LAYER_BALL);
    auto& rb = s.Body(ball, RigidbodyType2D::Dynamic);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    ball.AddComponent<ContactProbe>(trace);
    rb.SetMass(2.0f);  // density 2.55: sinks, slowed by the drag
    s.Step(100);
    EXPECT_LT(ball.transform().position().y, -1.0f);
    // The ball starts above the surface and enters once. Buoyancy must not replace the normal
    // trigger events of the water's collider, nor repeat them while the ball sinks.
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerEnter:Water"});
    GameObject& cork = s.Object("Cork", {-3, -3});
    auto& corkBody = s.Body(cork, RigidbodyType2D::Dynamic);
    cork.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    // 0.785398 is the area of a circle of radius 0.5. At half the water's density half of the disc
    // is submerged, so its centre settles at the surface, y = 0.
    corkBody.SetMass(0.785398f * 0.5f);  // half the water's density: floats half out
    s.Step(600);
    EXPECT_NEAR(cork.transform().position().y, 0.0f, 0.03f);
}

}  // namespace
