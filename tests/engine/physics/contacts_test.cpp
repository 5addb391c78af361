/*
 * Checks which contact events the physics world delivers, to whom and in which step. The tests
 * place overlapping or falling objects, attach ContactProbe components that write lines such as
 * "A:TriggerEnter:B" into a shared Trace, step the world and compare the lines. Taking the trace
 * between steps splits it into phases, so a line belongs to the change made just before it. Later
 * tests change layers, flags, body types and object lifetimes while a contact is alive, some of
 * them from inside a handler.
 */
#include <gtest/gtest.h>

#include <map>

#include "PhysicsFixture.h"

using namespace physics_test;
using testing_support::Trace;

namespace {

// Compares whole lines, so object, hook and partner must all match; a similar event with another
// partner is not counted.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Two overlapping boxes of the given kinds: does each side hear the other, and as what?
std::string PairOutcome(RigidbodyType2D ta, bool triggerA, RigidbodyType2D tb, bool triggerB) {
    // A new scene for each pair keeps contacts and trace lines of one table row out of the next.
    PhysicsScene s;
    Trace trace;
    GameObject& a = s.Object("A", {0, 0});
    s.Body(a, ta, 0);
    s.Box(a, {1, 1}, triggerA);
    a.AddComponent<ContactProbe>(trace);
    // Unit boxes with centres 0.5 apart overlap by 0.5 from the start, so a single step is enough
    // to begin a contact.
    GameObject& b = s.Object("B", {0.5f, 0});
    s.Body(b, tb, 0);
    s.Box(b, {1, 1}, triggerB);
    b.AddComponent<ContactProbe>(trace);
    s.Step(1);
    auto lines = trace.Take();
    // One trigger is enough to turn the pair into a trigger contact for both sides, including the
    // side whose own collider is solid.
    bool trig = triggerA || triggerB;
    std::string enterA = trig ? "A:TriggerEnter:B" : "A:CollisionEnter:B";
    std::string enterB = trig ? "B:TriggerEnter:A" : "B:CollisionEnter:A";
    int na = Count(lines, enterA), nb = Count(lines, enterB);
    if (na == 0 && nb == 0 && lines.empty()) return "none";
    // Both sides must hear exactly one Enter and nothing else. If just A heard B, the result would
    // be "unexpected A:CollisionEnter:B;", which matches no row and shows the stray lines in the
    // failure.
    if (na == 1 && nb == 1 && lines.size() == 2) return trig ? "trigger" : "solid";
    std::string all;
    for (auto& l : lines) all += l + ";";
    return "unexpected " + all;
}

TEST(PhysicsContacts, PairsTableOfBodyTypesAndTriggers) {
    using T = RigidbodyType2D;
    const T D = T::Dynamic, K = T::Kinematic, S = T::Static;
    // Solid contacts need a dynamic body (as in Box2D); triggers see every pair but static-static.
    struct Row {
        T a;
        bool ta;
        T b;
        bool tb;
        const char* expected;
    } rows[] = {
        {D, false, D, false, "solid"},  {D, false, K, false, "solid"},  {D, false, S, false, "solid"},
        {K, false, K, false, "none"},   {K, false, S, false, "none"},   {S, false, S, false, "none"},
        {D, true, D, false, "trigger"}, {D, true, K, false, "trigger"}, {D, true, S, false, "trigger"},
        {K, true, D, false, "trigger"}, {K, true, K, false, "trigger"}, {K, true, S, false, "trigger"},
        {S, true, D, false, "trigger"}, {S, true, K, false, "trigger"}, {S, true, S, false, "none"},
        {K, true, K, true, "trigger"},  {S, true, K, true, "trigger"},  {D, true, S, true, "trigger"},
    };
    // Indexed by the enum's integer value, so the order here has to follow RigidbodyType2D. It
    // affects the failure label and not the outcome.
    const char* names[] = {"dynamic", "kinematic", "static"};
    for (const Row& r : rows) {
        std::string label = std::string(names[static_cast<int>(r.a)]) + (r.ta ? " trigger" : " solid") +
                            " vs " + names[static_cast<int>(r.b)] + (r.tb ? " trigger" : " solid");
        EXPECT_EQ(PairOutcome(r.a, r.ta, r.b, r.tb), r.expected) << label;
    }
}

TEST(PhysicsContacts, ImplicitStaticColliderTriggerSeesKinematicMover) {
    PhysicsScene s;
    Trace trace;
    GameObject& water = s.Object("Water", {0, 0});
    s.Box(water, {2, 2}, true);  // no Rigidbody2D: an implicit static body
    water.AddComponent<ContactProbe>(trace);
    GameObject& mover = s.Object("Mover", {-5, 0});
    auto& rb = s.Body(mover, RigidbodyType2D::Kinematic);
    s.Box(mover, {1, 1});
    // The boxes overlap while the mover's centre is between -1.5 and 1.5 (half widths 1 and 0.5).
    // Starting at -5, it has to enter and leave that range within the ten steps for both events to
    // appear.
    rb.SetVelocity({50, 0});
    s.Step(10);
    auto lines = trace.Take();
    EXPECT_EQ(Count(lines, "Water:TriggerEnter:Mover"), 1);
    EXPECT_EQ(Count(lines, "Water:TriggerExit:Mover"), 1);
}

TEST(PhysicsContacts, StayEventsEveryStepWhileTouching) {
    PhysicsScene s;
    Trace trace;
    s.Ground();
    // The centre at 0.5 puts the bottom edge of the unit box exactly on the ground's top at 0, so
    // the contact begins in the first step and the counts below are exact.
    GameObject& crate = s.Object("Crate", {0, 0.5f});
    s.Body(crate, RigidbodyType2D::Dynamic);
    s.Box(crate, {1, 1});
    // The extra flag makes the probe record Stay events as well. Tests that step more than once
    // and compare the full trace leave it out, or Stay lines would be added to their lists.
    crate.AddComponent<ContactProbe>(trace, true);
    GameObject& zone = s.Object("Zone", {0, 0.5f});
    s.Box(zone, {3, 3}, true);
    s.Step(5);
    auto lines = trace.Take();
    EXPECT_EQ(Count(lines, "Crate:CollisionEnter:Ground"), 1);
    // Of the five steps the first gives Enter and the other four give Stay; Enter and Stay do not
    // come together in one step.
    EXPECT_EQ(Count(lines, "Crate:CollisionStay:Ground"), 4);
    EXPECT_EQ(Count(lines, "Crate:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(lines, "Crate:TriggerStay:Zone"), 4);
}

TEST(PhysicsContacts, SolidContactCarriesPointsNormalAndOtherBody) {
    PhysicsScene s;
    s.Ground();
    GameObject& ball = s.Object("Ball", {0, 2}, LAYER_BALL);
    auto& rb = s.Body(ball, RigidbodyType2D::Dynamic);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    // Keeps the first collision for inspection after the step. The ball may touch the ground again
    // on later steps, and the flag prevents such a contact from replacing the impact data.
    struct Catch : Component {
        Collision2D got;
        bool seen = false;
        void OnCollisionEnter2D(const Collision2D& c) override {
            if (!seen) got = c, seen = true;
        }
    };
    auto& probe = ball.AddComponent<Catch>();
    // The limit of 100 steps ends the loop when no contact comes, and the assertion after it then
    // reports the failure.
    for (int i = 0; i < 100 && !probe.seen; ++i) s.Step();
    ASSERT_TRUE(probe.seen);
    EXPECT_EQ(probe.got.gameObject->name(), "Ground");
    // The names are seen from the other object: rigidbody belongs to the object that was hit,
    // otherRigidbody to the one receiving the event, here the ball.
    EXPECT_EQ(probe.got.otherRigidbody, &rb);
    EXPECT_EQ(probe.got.rigidbody, nullptr) << "the ground has no Rigidbody2D";
    ASSERT_GE(probe.got.contactCount, 1);
    EXPECT_NEAR(probe.got.contacts[0].normal.y, 1.0f, 1e-3f) << "normal points from the ground to the ball";
    EXPECT_NEAR(probe.got.contacts[0].point.y, 0.0f, 0.05f);
    // This is the other side's velocity minus the receiver's. For a ball falling at -5 it is 0 -
    // (-5) = 5, so it is positive on landing.
    EXPECT_GT(probe.got.relativeVelocity.y, 1.0f) << "the ground moves up relative to the falling ball";
}

TEST(PhysicsContacts, DeliveredToColliderObjectAndBodyObject) {
    PhysicsScene s;
    Trace trace;
    s.Ground().AddComponent<ContactProbe>(trace);
    GameObject& root = s.Object("Root", {0, 1});
    s.Body(root, RigidbodyType2D::Dynamic);
    root.AddComponent<ContactProbe>(trace);
    GameObject& foot = s.runtime.CreateObject("Foot", &root.transform());
    // Foot has no body of its own, so its box is part of Root's. Its centre starts at 1 - 0.25 =
    // 0.75 and its bottom at 0.5, which leaves a short fall before the contact.
    foot.transform().SetLocalPosition({0, -0.25f, 0});
    s.Box(foot, {1, 0.5f});
    foot.AddComponent<ContactProbe>(trace);
    s.Step(30);
    auto lines = trace.Take();
    EXPECT_EQ(Count(lines, "Foot:CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count(lines, "Root:CollisionEnter:Ground"), 1);
    // The ground is told about the object that holds the collider, Foot, although the moving body
    // is on Root.
    EXPECT_EQ(Count(lines, "Ground:CollisionEnter:Foot"), 1);
}

TEST(PhysicsContacts, LayerMatrixFiltersContactsAndCanChangeAtRunTime) {
    PhysicsScene s;
    Trace trace;
    // Switched off before the objects exist, so the overlapping Ball and Enemy must not produce
    // even one Enter in the first phase.
    s.world.SetLayerCollision(LAYER_BALL, LAYER_ENEMY, false);
    GameObject& ball = s.Object("Ball", {0, 0}, LAYER_BALL);
    s.Body(ball, RigidbodyType2D::Dynamic, 0);
    s.Box(ball, {1, 1});
    ball.AddComponent<ContactProbe>(trace);
    GameObject& enemy = s.Object("Enemy", {0.5f, 0}, LAYER_ENEMY);
    s.Body(enemy, RigidbodyType2D::Static);
    s.Box(enemy, {1, 1}, true);
    GameObject& coin = s.Object("Coin", {-0.5f, 0}, LAYER_ELEMENT);
    s.Box(coin, {1, 1}, true);
    s.Step(2);
    // Comparing the full list also proves the silence: an Enemy line, or a second Coin line from
    // the second step, would fail it.
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerEnter:Coin"});
    EXPECT_FALSE(s.world.GetLayerCollision(LAYER_BALL, LAYER_ENEMY));
    EXPECT_EQ(s.world.GetLayerCollisionMask(LAYER_BALL) & (1u << LAYER_ENEMY), 0u);

    // Nothing has moved. Allowing the pair again must be enough for the standing overlap to be
    // found and reported as a new contact.
    s.world.SetLayerCollision(LAYER_BALL, LAYER_ENEMY, true);
    s.Step(2);
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerEnter:Enemy"});

    // The BALL and ENEMY pair stays allowed, so the Exit can come only from the enemy's new layer
    // being looked up. Changing the layer without blocking BALL against TERRAIN would not test
    // that.
    enemy.SetLayer(LAYER_TERRAIN);
    s.world.SetLayerCollision(LAYER_BALL, LAYER_TERRAIN, false);
    s.Step(2);
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerExit:Enemy"});
}

// The coin is taken away in three ways (collider disabled, object deactivated, object destroyed)
// and the ball must hear one Exit for each. After the first two the coin comes back at the same
// place, which has to count as a new contact with a new Enter. The coin has no probe, so the trace
// holds the ball's side alone.
TEST(PhysicsContacts, DisablingAColliderDeliversExitAndReenablingStartsANewContact) {
    PhysicsScene s;
    Trace trace;
    GameObject& ball = s.Object("Ball", {0, 0});
    s.Body(ball, RigidbodyType2D::Dynamic, 0);
    s.Box(ball, {1, 1});
    ball.AddComponent<ContactProbe>(trace);
    GameObject& coin = s.Object("Coin", {0, 0});
    auto& coinBox = s.Box(coin, {1, 1}, true);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerEnter:Coin"});
    coinBox.SetEnabled(false);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerExit:Coin"});
    coinBox.SetEnabled(true);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerEnter:Coin"});
    coin.SetActive(false);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerExit:Coin"});
    coin.SetActive(true);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerEnter:Coin"});
    s.runtime.Destroy(coin);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Ball:TriggerExit:Coin"});
}

TEST(PhysicsContacts, HandlersChangeBodyTypesDisableCollidersAndDestroyObjects) {
    PhysicsScene s;
    Trace trace;
    s.Ground();
    // The crate turns static when it lands, as an idle enemy freezes on terrain.
    GameObject& crate = s.Object("Crate", {-3, 0.5f});
    auto& crateBody = s.Body(crate, RigidbodyType2D::Dynamic);
    s.Box(crate, {1, 1});
    auto& crateProbe = crate.AddComponent<ContactProbe>(trace);
    // The handler stays installed for the whole test, so it freezes the crate again on any later
    // landing too.
    crateProbe.onEvent = [&](const std::string& hook, Collider2D&) {
        if (hook == "CollisionEnter") crateBody.SetBodyType(RigidbodyType2D::Static);
    };
    // The ball touches a coin (destroyed by the ball's handler) and a spike (disabled by its own).
    GameObject& ball = s.Object("Ball", {3, 0.5f});
    auto& ballBody = s.Body(ball, RigidbodyType2D::Dynamic);
    s.Box(ball, {1, 1});
    auto& ballProbe = ball.AddComponent<ContactProbe>(trace);
    GameObject& coin = s.Object("Coin", {3, 0.6f});
    s.Box(coin, {0.5f, 0.5f}, true);
    coin.AddComponent<ContactProbe>(trace);
    GameObject& spike = s.Object("Spike", {3, 0.6f});
    auto& spikeBox = s.Box(spike, {0.5f, 0.5f}, true);
    auto& spikeProbe = spike.AddComponent<ContactProbe>(trace);
    ballProbe.onEvent = [&](const std::string& hook, Collider2D& other) {
        // Destroys one side of a contact that is still being delivered. The coin's own probe would
        // be told after the ball, and must then be skipped.
        if (hook == "TriggerEnter" && other.gameObject().name() == "Coin") s.runtime.Destroy(coin);
        if (hook == "CollisionEnter") ballBody.SetBodyType(RigidbodyType2D::Kinematic);
    };
    spikeProbe.onEvent = [&](const std::string& hook, Collider2D&) {
        if (hook == "TriggerEnter") spikeBox.SetEnabled(false);
    };
    // One step has to carry the landings, the trigger contacts and the Exits caused by the
    // handlers' own changes, since the trace is taken straight after it.
    s.Step();
    auto lines = trace.Take();
    EXPECT_EQ(Count(lines, "Crate:CollisionEnter:Ground"), 1);
    EXPECT_EQ(crateBody.bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(Count(lines, "Ball:TriggerEnter:Coin"), 1);
    EXPECT_EQ(Count(lines, "Coin:TriggerEnter:Ball"), 0) << "destroyed earlier in the same delivery";
    EXPECT_EQ(Count(lines, "Ball:TriggerExit:Coin"), 1) << "destroying delivers the exit";
    EXPECT_EQ(Count(lines, "Ball:TriggerExit:Spike"), 1) << "disabling delivers the exit";
    EXPECT_EQ(Count(lines, "Ball:CollisionEnter:Ground"), 1);
    EXPECT_EQ(ballBody.bodyType(), RigidbodyType2D::Kinematic);
    s.Step(5);
    lines = trace.Take();
    // The body types changed during the delivery of the earlier step. These contacts therefore end
    // in the steps after it, once the pair no longer includes a dynamic body.
    EXPECT_EQ(Count(lines, "Crate:CollisionExit:Ground"), 1)
        << "a static crate on static ground has no contact";
    EXPECT_EQ(Count(lines, "Ball:CollisionExit:Ground"), 1);
    EXPECT_EQ(Count(lines, "Ball:TriggerEnter:Coin"), 0);
    crateBody.SetBodyType(RigidbodyType2D::Dynamic);
    s.Step(2);
    lines = trace.Take();
    EXPECT_EQ(Count(lines, "Crate:CollisionEnter:Ground"), 1);
    // By now the second landing has run the crate's handler and the body is static again. The 1 x
    // 1 box must still report its mass of 1 and not a zero left by the type changes.
    EXPECT_NEAR(crateBody.mass(), 1.0f, 1e-5f);
}

TEST(PhysicsContacts, DeactivatingAnObjectInAHandlerStopsItsDelivery) {
    PhysicsScene s;
    Trace trace;
    GameObject& sensor = s.Object("Sensor", {0, 0});
    s.Box(sensor, {1, 1}, true);
    auto& first = sensor.AddComponent<ContactProbe>(trace);
    sensor.AddComponent<ContactProbe>(trace);  // a second component: must hear nothing after deactivation
    first.onEvent = [&](const std::string& hook, Collider2D&) {
        if (hook == "TriggerEnter") sensor.SetActive(false);
    };
    // A and B both overlap the sensor, so two contacts are waiting when the first handler switches
    // it off.
    GameObject& a = s.Object("A", {0, 0});
    s.Body(a, RigidbodyType2D::Dynamic, 0);
    s.Box(a, {1, 1});
    GameObject& b = s.Object("B", {0, 0});
    s.Body(b, RigidbodyType2D::Dynamic, 0);
    s.Box(b, {1, 1});
    b.SetLayer(3);
    s.world.SetLayerCollision(0, 3, false);  // A and B do not touch each other
    s.world.SetLayerCollision(3, 0, false);
    s.Step();
    auto lines = trace.Take();
    // A single line covers three rules: the second probe hears nothing about A, neither probe
    // hears about B, and the sensor gets no Exit after its own deactivation. It also relies on the
    // contact with A being delivered before the one with B.
    EXPECT_EQ(lines, std::vector<std::string>{"Sensor:TriggerEnter:A"});
}

}  // namespace

namespace {

TEST(PhysicsContacts, TriggerFlagSwitchedAtRunTimeEndsTheOldContactAndStartsTheOtherKind) {
    PhysicsScene s;
    Trace trace;
    s.Ground();
    GameObject& crate = s.Object("Crate", {0, 0.5f});
    s.Body(crate, RigidbodyType2D::Dynamic);
    auto& box = s.Box(crate, {1, 1});
    crate.AddComponent<ContactProbe>(trace);
    s.Step();
    EXPECT_EQ(trace.Take(), std::vector<std::string>{"Crate:CollisionEnter:Ground"});
    box.SetTrigger(true);
    s.Step();
    // The old contact must be closed before the new kind opens, in one step and in this order; a
    // handler that counts touches would otherwise see two contacts at once.
    EXPECT_EQ(trace.Take(),
              (std::vector<std::string>{"Crate:CollisionExit:Ground", "Crate:TriggerEnter:Ground"}));
    s.Step(30);
    trace.Take();
    EXPECT_LT(crate.transform().position().y, 0.0f) << "a trigger falls through the ground";
}

TEST(PhysicsContacts, RigidbodyAddedAfterItsCollidersTakesThemOver) {
    PhysicsScene s;
    GameObject& root = s.Object("Root", {0, 5});
    GameObject& child = s.runtime.CreateObject("Child", &root.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    auto& box = s.Box(child, {1, 1});
    // With no Rigidbody2D above it, the box hangs on an implicit static body, which the public
    // accessor reports as null.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& rb = s.Body(root, RigidbodyType2D::Dynamic);
    // The takeover happens as soon as the body is added, without a step in between.
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(s.world.bodyCount(), 1u) << "the implicit static body is gone";
    s.Step(10);
    EXPECT_LT(child.transform().position().y, 5.0f) << "the child collider falls with its parent's body";
    // The box keeps its local offset of 1 from the root when it changes bodies, so its centre
    // stays at x = 1 while it falls.
    EXPECT_NEAR(box.bounds().center.x, 1.0f, 1e-3f);
}

TEST(PhysicsContacts, KinematicPlatformMovedByMovePositionCarriesACrateByFriction) {
    PhysicsScene s;
    GameObject& platform = s.Object("Platform", {0, 0});
    auto& prb = s.Body(platform, RigidbodyType2D::Kinematic);
    s.Box(platform, {6, 0.5f});
    // The platform's top is at 0.25 and the crate's half height is 0.5, so the crate starts in
    // touch with it at 0.75. The ten steps that follow let the contact settle before the platform
    // moves.
    GameObject& crate = s.Object("Crate", {0, 0.75f});
    s.Body(crate, RigidbodyType2D::Dynamic);
    s.Box(crate, {1, 1}).SetFriction(1);
    s.Step(10);
    for (int i = 1; i <= 50; ++i) {
        // Targets advance by 0.02 a step and reach 1.0 after 50. Each one needs its own step,
        // because the platform has to travel there with a velocity for friction to pass on to the
        // crate.
        prb.MovePosition({0.02f * i, 0});
        s.Step();
    }
    EXPECT_NEAR(platform.transform().position().x, 1.0f, 1e-4f);
    // The tolerance is wider than the platform's, since the crate is dragged along by friction and
    // may lag a little.
    EXPECT_NEAR(crate.transform().position().x, 1.0f, 0.1f);
}

}  // namespace
