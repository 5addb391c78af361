/*
 * Checks how a body takes a carrier as its parent and goes home again, and how sprites change
 * sorting layer and order as they pass through zones. CarryScene supplies a crate under a level
 * object, plus platforms that do or do not carry; LayerScene supplies an element whose child has a
 * sprite. Some tests let physics produce the contacts, while others call the collision or swap
 * methods directly after a step, so that one transition can be checked by itself. The zone tests
 * join both ends: a trigger zone reports to a body, and the body's own layer swap changes its
 * sprite.
 */
#include <gtest/gtest.h>

#include <string>

#include "ElementFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/Boat.h"
#include "game/elements/ChangeSorttingLayer.h"
#include "game/elements/ChangerRenderLayer.h"
#include "game/elements/ChildInParent.h"
#include "game/elements/IParent.h"
#include "game/elements/TreeFrontOfBall.h"

namespace game::testing {
namespace {

// Adds nothing of its own: deriving from IParent is the one thing that sets a carrying platform
// apart from a plain one in these tests.
class Carrier : public engine::Component, public IParent {};

// The reference members are initialised in declaration order, so level must stay ahead of crate,
// which takes its transform as parent, and crate ahead of rider. Starting under Level lets the
// tests tell a return home (Level) from a mere detach (null).
struct CarryScene : ElementScene {
    engine::GameObject& level = Object("Level", {0, 0});
    engine::GameObject& crate = Object("Crate", {0, 1}, LAYER_ELEMENT, &level.transform());
    ChildInParent& rider = crate.AddComponent<ChildInParent>();

    CarryScene() {
        Box(crate, {1, 1});
        crate.AddComponent<engine::Rigidbody2D>();
    }
    engine::GameObject& Platform(const std::string& name, engine::Vector2 at, bool carrier) {
        engine::GameObject& p = Object(name, at, LAYER_TERRAIN);
        Box(p, {3, 0.5f});
        // Kinematic, so neither gravity nor the landing crate moves the platform; a test that
        // wants motion sets its position.
        p.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        if (carrier) p.AddComponent<Carrier>();
        return p;
    }
};

TEST(ChildInParent, RidesACarrierItLandsOnAndComesHomeWhenItLeaves) {
    CarryScene scene;
    engine::GameObject& lift = scene.Platform("Lift", {0, 0}, true);
    scene.Step(30);
    ASSERT_EQ(scene.crate.parent(), &lift);
    // Measured after the landing, so the later comparison shows only what the lift's motion adds.
    const float offset = scene.crate.transform().position().x - lift.transform().position().x;
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 0.05 take the lift from x 0 to x 1. A crate left behind would end about
        // 1 unit off, far beyond the 0.05 tolerance, which equals one move.
        lift.transform().SetPosition({0.05f * static_cast<float>(i + 1), 0, 0});
        scene.Step();
    }
    EXPECT_NEAR(scene.crate.transform().position().x - lift.transform().position().x, offset, 0.05f)
        << "the rider moves with its carrier";

    // Knocked up off the lift: a child of the lift until the contact ends.
    scene.crate.transform().SetPosition({1, 4, 0});
    // Three steps are enough for the contact to end and too few for the crate to fall back from y
    // 4 and land again.
    scene.Step(3);
    EXPECT_EQ(scene.crate.parent(), &scene.level);
}

TEST(ChildInParent, APlainPlatformCarriesNothing) {
    CarryScene scene;
    scene.Platform("Shelf", {0, 0}, false);
    scene.Step(30);
    EXPECT_EQ(scene.crate.parent(), &scene.level);
}

// Riding one carrier and touching a second: the second takes it; leaving either sends it back to
// the parent it had at its first frame, never to the first carrier.
TEST(ChildInParent, LeavingAnyCarrierReturnsToTheFirstFrameParent) {
    // A fresh scene for each exit, so both cases start from the same state: the crate has gone
    // from A to B and is riding B.
    for (const char* leave : {"A", "B"}) {
        SCOPED_TRACE(leave);
        CarryScene scene;
        // Far below the crate, so the single step cannot produce a real contact; the callbacks
        // further down are the only ones the rider gets from these platforms.
        engine::GameObject& a = scene.Platform("A", {0, -20}, true);
        engine::GameObject& b = scene.Platform("B", {5, -20}, true);
        scene.Step();  // the first frame: the crate's parent is remembered
        engine::Collision2D onA, onB;
        onA.gameObject = &a;
        onB.gameObject = &b;
        scene.rider.OnCollisionEnter2D(onA);
        EXPECT_EQ(scene.crate.parent(), &a);
        scene.rider.OnCollisionEnter2D(onB);
        EXPECT_EQ(scene.crate.parent(), &b);
        // In the A case the carrier being left is no longer the parent, and the crate still goes
        // home although it was riding B.
        scene.rider.OnCollisionExit2D(std::string(leave) == "A" ? onA : onB);
        EXPECT_EQ(scene.crate.parent(), &scene.level);
    }
}

TEST(ChildInParent, ATopLevelBodyGoesBackToTheTopAndOutlivesAGoneParent) {
    CarryScene scene;
    engine::GameObject& lift = scene.Platform("Lift", {0, -20}, true);
    engine::GameObject& loose = scene.Object("Loose", {0, 5});
    auto& looseRider = loose.AddComponent<ChildInParent>();
    // Both riders remember their parent during this step: none for Loose, Level for the crate.
    // Without it the exits below would have no recorded home to go to.
    scene.Step();
    engine::Collision2D onLift;
    onLift.gameObject = &lift;
    looseRider.OnCollisionEnter2D(onLift);
    looseRider.OnCollisionExit2D(onLift);
    EXPECT_EQ(loose.parent(), nullptr);

    // The crate's first parent goes away while the crate rides the lift.
    scene.rider.OnCollisionEnter2D(onLift);
    // The crate is a child of the lift by now, so destroying Level does not take the crate with
    // it. The step after lets the destruction finish before the rider looks for its old parent.
    scene.runtime.Destroy(scene.level);
    scene.Step();
    scene.rider.OnCollisionExit2D(onLift);
    // With its remembered parent gone, the crate ends at the top level, neither on the lift nor
    // under a dead object.
    EXPECT_EQ(scene.crate.parent(), nullptr);
}

// The element starts without a sprite, so a test can choose whether it has one. The child's sprite
// starts at Back, order 1, a state that differs from what every swap or reset of the children
// produces here.
struct LayerScene : ElementScene {
    int back = render.sortingLayers().Add("Back");
    int front = render.sortingLayers().Add("Front");
    engine::GameObject& element = Object("Press", {0, 0});
    engine::GameObject& child = Object("Spear", {0, 0}, 0, &element.transform());
    engine::SpriteRenderer& childSprite = child.AddComponent<engine::SpriteRenderer>();

    LayerScene() {
        childSprite.SetSortingLayerID(back);
        childSprite.SetSortingOrder(1);
    }
    // Call this before Changer unless the late sprite is the point of the test: the changer reads
    // the element's own sprite as its starting state, here Back and order 5.
    engine::SpriteRenderer& OwnSprite() {
        auto& own = element.AddComponent<engine::SpriteRenderer>();
        own.SetSortingLayerID(back);
        own.SetSortingOrder(5);
        return own;
    }
    ChangerRenderLayer& Changer(bool changeChildren, int delta) {
        engine::GameObject& o = element;
        // Fields are set before the component wakes, as a template does.
        auto changer = std::make_unique<ChangerRenderLayer>();
        changer->changeChildren = changeChildren;
        changer->delta = delta;
        // The element takes ownership of the changer, so the returned reference is good only as
        // long as the element lives. The cast is needed because AddComponent returns the base type
        // here.
        return static_cast<ChangerRenderLayer&>(o.AddComponent(std::move(changer)));
    }
};

TEST(ChangerRenderLayer, SwapAndResetKeepChildrenOneOrderBehind) {
    LayerScene scene;
    engine::SpriteRenderer& own = scene.OwnSprite();
    ChangerRenderLayer& changer = scene.Changer(true, 2);
    scene.Step();
    // With delta 2, the requested order 10 becomes 8 on the element's own sprite, and the child
    // goes one behind it, to 7.
    changer.ChangerRender(scene.front, 10);
    EXPECT_EQ(own.sortingLayerID(), scene.front);
    EXPECT_EQ(own.sortingOrder(), 8);
    EXPECT_EQ(scene.childSprite.sortingLayerID(), scene.front);
    EXPECT_EQ(scene.childSprite.sortingOrder(), 7);
    // The own sprite returns to 5 - 2 = 3, not to 5. The child gets 3 - 1 = 2 rather than its
    // starting order 1, because its order follows the own sprite's.
    changer.ResetRender();
    EXPECT_EQ(own.sortingLayerID(), scene.back);
    EXPECT_EQ(own.sortingOrder(), 3) << "the order at creation minus delta";
    EXPECT_EQ(scene.childSprite.sortingLayerID(), scene.back);
    EXPECT_EQ(scene.childSprite.sortingOrder(), 2);
    // A reset computed from the current order instead of the one at creation would give 3 - 2 = 1
    // this time.
    changer.ChangerRender(scene.front, 10);
    changer.ResetRender();
    EXPECT_EQ(own.sortingOrder(), 3) << "repeated swaps do not drift";
}

TEST(ChangerRenderLayer, ChildrenStayUnlessAskedAndNothingChangesWithoutOwnSprite) {
    {
        LayerScene scene;
        engine::SpriteRenderer& own = scene.OwnSprite();
        ChangerRenderLayer& changer = scene.Changer(false, 0);
        scene.Step();
        // Delta is 0, so the own sprite gets exactly the 4 asked for, while the child keeps Back
        // and order 1.
        changer.ChangerRender(scene.front, 4);
        EXPECT_EQ(own.sortingOrder(), 4);
        EXPECT_EQ(scene.childSprite.sortingLayerID(), scene.back);
        EXPECT_EQ(scene.childSprite.sortingOrder(), 1);
    }
    {
        LayerScene scene;
        ChangerRenderLayer& changer = scene.Changer(true, 0);
        scene.Step();
        // The children are asked for here, but the element has no sprite of its own. Had the swap
        // gone ahead, the child would now show Front and order 3.
        changer.ChangerRender(scene.front, 4);
        changer.ResetRender();
        EXPECT_EQ(scene.childSprite.sortingLayerID(), scene.back);
        EXPECT_EQ(scene.childSprite.sortingOrder(), 1);
    }
}

TEST(ChangerRenderLayer, ADestroyedChildIsSkipped) {
    LayerScene scene;
    engine::SpriteRenderer& own = scene.OwnSprite();
    ChangerRenderLayer& changer = scene.Changer(true, 0);
    scene.Step();
    // Destroyed after the changer has run a frame with the child present, so a child it already
    // knows about is the one that vanishes. The next step completes the destruction before the
    // swap.
    scene.runtime.Destroy(scene.child);
    scene.Step();
    changer.ChangerRender(scene.front, 6);
    EXPECT_EQ(own.sortingOrder(), 6);
}

TEST(ChangerRenderLayer, TakesTheLayerOfASpriteListedAfterIt) {
    LayerScene scene;
    ChangerRenderLayer& changer = scene.Changer(false, 1);
    auto& own = scene.element.AddComponent<engine::SpriteRenderer>();
    own.SetSortingLayerID(scene.back);
    own.SetSortingOrder(9);
    // The element had no sprite when the changer was added. The reset below must still give Back
    // and 9 - 1 = 8, so the starting state has to come from the sprite added later.
    changer.Awake();  // the template order: the changer wakes before the sprite is set up
    scene.Step();
    changer.ChangerRender(scene.front, 2);
    changer.ResetRender();
    EXPECT_EQ(own.sortingLayerID(), scene.back);
    EXPECT_EQ(own.sortingOrder(), 8);
}

// A body with a layer probe rolls through each kind of zone; the zone tells it on the way in, out
// and (for the kinds that do) while inside.
TEST(SortingLayerZones, EnterSwapsStaysRepeatAndExitResets) {
    struct Case {
        const char* kind;
        const char* bodyTag;
        bool expectStays;
    };
    // Boat appears twice because its repeat depends on the tag: a Ball is told at every step
    // inside, a Crate on entering and leaving only.
    for (const Case& c : {Case{"ChangeSorttingLayer", "Ball", false}, Case{"Boat", "Ball", true},
                          Case{"Boat", "Crate", false}, Case{"TreeFrontOfBall", "Crate", true}}) {
        SCOPED_TRACE(std::string(c.kind) + " with a " + c.bodyTag);
        ElementScene scene;
        const int front = scene.render.sortingLayers().Add("Front");
        engine::GameObject& zone = scene.Object("Zone", {0, 0}, LAYER_ELEMENT);
        scene.Box(zone, {2, 4}, true);
        int expectedLayer = front, expectedOrder = 0;
        const std::string kind = c.kind;
        if (kind == "ChangeSorttingLayer") {
            auto& z = zone.AddComponent<ChangeSorttingLayer>();
            z.sorttingLayerName = "Front";
            z.orderLayer = 6;
            // The zone passes on one less than its own order, so 6 arrives as 5; the sprite of the
            // tree zone below turns 4 into 3 in the same way.
            expectedOrder = 5;
        } else if (kind == "Boat") {
            zone.AddComponent<Boat>();
            // No field is set on the Boat, so the order 2, and the layer Element looked up later,
            // come from the component itself.
            expectedOrder = 2;
        } else {
            auto& sprite = zone.AddComponent<engine::SpriteRenderer>();
            sprite.SetSortingLayerID(front);
            sprite.SetSortingOrder(4);
            zone.AddComponent<TreeFrontOfBall>();
            expectedOrder = 3;
        }
        scene.Ground(-2.0f);
        engine::GameObject& body = scene.Ball({-4, -1.5f}, "Body");
        body.SetTag(c.bodyTag);
        auto& probe = body.AddComponent<RenderLayerProbe>();
        auto* rb = body.GetComponent<engine::Rigidbody2D>();
        // Without gravity the body keeps its height and speed. At 4 units per second it needs 1.5
        // seconds from x -4 to x 2, the point the run must pass.
        rb->SetGravityScale(0);
        rb->SetVelocity({4, 0});
        scene.Step(150);
        ASSERT_GT(body.transform().position().x, 2.0f) << "the body went through";
        // Stops the test before front() and back() are called on an empty list; a full pass gives
        // at least one swap and one reset.
        ASSERT_GE(probe.calls.size(), 2u);
        if (kind == "Boat") expectedLayer = scene.render.sortingLayers().IdOf("Element");
        const std::string swap =
            "Changer " + std::to_string(expectedLayer) + " " + std::to_string(expectedOrder);
        EXPECT_EQ(probe.calls.front(), swap);
        EXPECT_EQ(probe.calls.back(), "Reset");
        // Checks the calls between the first and the last. Writing i + 1 < size avoids subtracting
        // from an unsigned size, and with two calls the loop does nothing.
        for (std::size_t i = 1; i + 1 < probe.calls.size(); ++i) EXPECT_EQ(probe.calls[i], swap);
        if (c.expectStays)
            EXPECT_GT(probe.calls.size(), 10u) << "applied again every step inside";
        else
            EXPECT_EQ(probe.calls.size(), 2u);
    }
}

// A sprite-drawn crate with its own layer swap rolls through a zone: drawn in the zone's layer,
// one order behind the zone's order, while inside; back to its own afterwards.
TEST(SortingLayerZones, ASpriteDrawnElementIsDrawnInTheZoneOnlyWhileInside) {
    ElementScene scene;
    const int back = scene.render.sortingLayers().Add("Back");
    const int front = scene.render.sortingLayers().Add("Front");
    engine::GameObject& zone = scene.Object("Bush", {0, 0}, LAYER_ELEMENT);
    scene.Box(zone, {2, 4}, true);
    auto& z = zone.AddComponent<ChangeSorttingLayer>();
    z.sorttingLayerName = "Front";
    z.orderLayer = 6;
    scene.Ground(-2.0f);
    engine::GameObject& crate = scene.Ball({-4, -1.5f}, "Crate");
    crate.SetTag("Crate");
    auto& sprite = crate.AddComponent<engine::SpriteRenderer>();
    sprite.SetSortingLayerID(back);
    sprite.SetSortingOrder(2);
    // The changer keeps its default fields, and the final order equals the starting 2, so nothing
    // is subtracted on the way: the zone's 6 arrives as 5 and is used as it is.
    crate.AddComponent<ChangerRenderLayer>();
    auto* rb = crate.GetComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({4, 0});
    bool seenInside = false;
    for (int i = 0; i < 150; ++i) {
        scene.Step();
        const float x = crate.transform().position().x;
        // Samples only the middle of the zone, which is 2 wide, so the steps around entering and
        // leaving cannot make the result depend on timing.
        if (x > -0.4f && x < 0.4f) {
            seenInside = true;
            EXPECT_EQ(sprite.sortingLayerID(), front);
            EXPECT_EQ(sprite.sortingOrder(), 5);
        }
    }
    // Without this the test would pass even if the crate never reached the middle and no check in
    // the loop ran.
    EXPECT_TRUE(seenInside);
    EXPECT_EQ(sprite.sortingLayerID(), back);
    EXPECT_EQ(sprite.sortingOrder(), 2);
}

}  // namespace
}  // namespace game::testing
