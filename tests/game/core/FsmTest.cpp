/*
 * Checks which hooks a state machine calls and in which order, by having the states and the
 * machine append entries to one shared list. The machine is driven by direct calls, by runtime
 * frames and by physics contacts, and the list is then compared with the expected sequence. The
 * animation behaviour is checked through the same list: it looks up a machine from the object it
 * is given, and its timed event appears as an entry of the current state.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/core/EventAnimBehaviour.h"
#include "game/core/FSMSystem.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

// Writes one entry per hook, made of the state's name and the hook, such as "A:OnExit". It keeps
// only a reference to the list, so the list must live longer than the state.
class TracedState : public FSMState {
public:
    TracedState(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
    void OnEnter() override { calls_.push_back(name_ + ":OnEnter"); }
    void OnEnter(const std::any& data) override {
        // any_cast throws std::bad_any_cast for anything but an int, so GotoState must be given an
        // int as data here.
        calls_.push_back(name_ + ":OnEnter(" + std::to_string(std::any_cast<int>(data)) + ")");
    }
    void OnUpdate() override { calls_.push_back(name_ + ":OnUpdate"); }
    void OnLateUpdate() override { calls_.push_back(name_ + ":OnLateUpdate"); }
    void OnFixedUpdate() override { calls_.push_back(name_ + ":OnFixedUpdate"); }
    void OnExit() override { calls_.push_back(name_ + ":OnExit"); }
    void OnEventMiddleAnimation() override { calls_.push_back(name_ + ":Middle"); }
    void OnEventEndAnimation() override { calls_.push_back(name_ + ":End"); }
    void OnDestroy() override { calls_.push_back(name_ + ":OnDestroy"); }
    void OnCollisionEnter2D(const engine::Collision2D&) override { calls_.push_back(name_ + ":CollisionEnter"); }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        calls_.push_back(name_ + ":TriggerEnter " + other.gameObject().name());
    }

private:
    std::string name_;
    Calls& calls_;
};

// Owns its two states as members, so the pointers handed to GotoState stay valid for as long as
// the machine does. Its own System entries go into the same list, which shows whether the state or
// the machine is called first.
class TracedMachine : public FSMSystem {
public:
    explicit TracedMachine(Calls& calls) : calls_(calls), A("A", calls), B("B", calls) {}
    Calls& calls_;
    TracedState A;
    TracedState B;

protected:
    void OnSystemUpdate() override { calls_.push_back("System:Update"); }
    void OnSystemLateUpdate() override { calls_.push_back("System:LateUpdate"); }
    void OnSystemFixedUpdate() override { calls_.push_back("System:FixedUpdate"); }
};

TEST(FSMSystem, GotoStateExitsAndEntersEvenTheCurrentState) {
    Calls calls;
    // Attached to no object, so no frame reaches it and the GotoState calls alone fill the list.
    TracedMachine machine(calls);
    machine.GotoState(&machine.A);
    machine.GotoState(&machine.A);
    machine.GotoState(&machine.B, 7);
    EXPECT_EQ(calls, (Calls{"A:OnEnter", "A:OnExit", "A:OnEnter", "A:OnExit", "B:OnEnter(7)"}))
        << "re-entry exits then enters; the data form calls only the one-argument OnEnter";
    EXPECT_EQ(machine.currentState, &machine.B);
}

TEST(FSMSystem, ForwardsFramesToTheCurrentStateThenTheSystem) {
    Calls calls;  // outlives the runtime, whose objects record into it until the end
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateObject("Enemy");
    auto& machine = object.AddComponent<TracedMachine>(calls);
    runtime.Frame(0.02f);
    EXPECT_EQ(calls, (Calls{"System:FixedUpdate", "System:Update", "System:LateUpdate"}))
        << "without a state only the system runs";
    calls.clear();
    machine.GotoState(&machine.A);
    // Drops the A:OnEnter that GotoState has just recorded, leaving only what the frame adds.
    calls.clear();
    runtime.Frame(0.02f);
    EXPECT_EQ(calls, (Calls{"A:OnFixedUpdate", "System:FixedUpdate", "A:OnUpdate", "System:Update",
                            "A:OnLateUpdate", "System:LateUpdate"}));
    calls.clear();
    machine.OnMiddleAnim();
    machine.OnEndAnim();
    EXPECT_EQ(calls, (Calls{"A:Middle", "A:End"}));
    calls.clear();
    runtime.Destroy(object);
    // Gives the destruction a frame to take effect. The expected list holds OnDestroy alone, so
    // the state gets neither an OnExit nor an update on the way out.
    runtime.Frame(0.0f);
    EXPECT_EQ(calls, (Calls{"A:OnDestroy"}));
}

// An enemy that falls through a sensor onto the ground: its machine hands both contacts to the
// state it is in, and to nobody while it has none.
TEST(FSMSystem, ForwardsContactsToTheCurrentState) {
    Calls calls;
    engine::Runtime runtime;
    engine::PhysicsWorld world(runtime);
    engine::GameObject& ground = runtime.CreateObject("Ground");
    ground.transform().SetLocalPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({20, 1});
    engine::GameObject& sensor = runtime.CreateObject("Sensor");
    sensor.transform().SetLocalPosition({0, 1.5f, 0});
    auto& zone = sensor.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({4, 0.5f});
    zone.SetTrigger(true);
    for (bool withState : {false, true}) {
        SCOPED_TRACE(withState ? "with a state" : "without a state");
        calls.clear();
        engine::GameObject& enemy = runtime.CreateObject("Enemy");
        // The enemy's lower edge starts at 3 - 0.4 = 2.6. The sensor spans 1.25 to 1.75 and the
        // ground's top is at 0, so the trigger contact must come before the collision.
        enemy.transform().SetLocalPosition({0, 3, 0});
        enemy.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        enemy.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Dynamic);
        auto& machine = enemy.AddComponent<TracedMachine>(calls);
        if (withState) machine.GotoState(&machine.A);
        for (int i = 0; i < 120; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
        Calls contacts;
        // "Enter" also matches the state's own OnEnter from GotoState, which is no contact and is
        // left out; update entries do not match.
        for (const auto& c : calls)
            if (c.find("Enter") != std::string::npos && c != "A:OnEnter") contacts.push_back(c);
        const Calls expected = withState ? Calls{"A:TriggerEnter Sensor", "A:CollisionEnter"} : Calls{};
        EXPECT_EQ(contacts, expected);
        // Clears the way for the next round, whose enemy starts at the same place.
        runtime.Destroy(enemy);
        runtime.Frame(0.0f);
    }
}

TEST(FSMSystem, AnimationEventsWithoutAStateDoNothing) {
    Calls calls;
    TracedMachine machine(calls);
    machine.OnMiddleAnim();
    machine.OnEndAnim();
    machine.OnDestroy();
    EXPECT_TRUE(calls.empty());
}

TEST(EventAnimBehaviour, MiddleEventFiresAtTimeAttackThenEveryLengthPlusTimeAttack) {
    Calls calls;  // outlives the runtime, whose objects record into it until the end
    engine::Runtime runtime;
    engine::GameObject& boss = runtime.CreateObject("Boss");
    // The behaviour is handed this child while the machine sits on the parent, so the lookup has
    // to climb.
    engine::GameObject& body = runtime.CreateObject("Body", &boss.transform());
    auto& machine = boss.AddComponent<TracedMachine>(calls);
    machine.GotoState(&machine.A);
    calls.clear();
    EventAnimBehaviour behaviour;
    behaviour.timeAttack = 0.3f;
    const AnimatorStateInfo state{1.0f};
    behaviour.OnStateEnter(body, state);
    EXPECT_EQ(behaviour.fsmSystem(), &machine) << "found on the nearest parent";
    std::vector<int> firedAtStep;
    for (int step = 1; step <= 300; ++step) {
        behaviour.OnStateUpdate(body, state, 0.01f);
        if (!calls.empty()) {
            firedAtStep.push_back(step);
            calls.clear();
        }
    }
    // Frame times summed in floats drift by a step or two over 300 frames.
    ASSERT_EQ(firedAtStep.size(), 3u);
    // The first event is due at 0.3 s, step 30. Each later one comes 1.0 + 0.3 s after the last,
    // so 130 steps on: 160 and 290. A fourth would be due at step 420, after the loop has ended.
    EXPECT_NEAR(firedAtStep[0], 30, 2);
    EXPECT_NEAR(firedAtStep[1], 160, 3);
    EXPECT_NEAR(firedAtStep[2], 290, 4);

    // The same with frame times that add up exactly: entered at 0, fires at 0.3, 1.6 and 2.9.
    behaviour.OnStateEnter(body, state);
    // Entering again must restart the count: the last event came near step 290 of 300, so without
    // a restart the next would be about 1.2 s away instead of 0.3 s.
    behaviour.OnStateUpdate(body, state, 0.25f);
    EXPECT_TRUE(calls.empty());
    behaviour.OnStateUpdate(body, state, 0.05f);
    EXPECT_EQ(calls.size(), 1u) << "at 0.3 s";
    behaviour.OnStateUpdate(body, state, 1.25f);
    EXPECT_EQ(calls.size(), 1u) << "not yet at 1.55 s";
    behaviour.OnStateUpdate(body, state, 0.05f);
    EXPECT_EQ(calls.size(), 2u) << "at 1.6 s";
    behaviour.OnStateUpdate(body, state, 1.25f);
    behaviour.OnStateUpdate(body, state, 0.05f);
    EXPECT_EQ(calls.size(), 3u) << "at 2.9 s";
}

TEST(EventAnimBehaviour, MiddleEventIsGuardedWithoutMachineOrState) {
    Calls calls;  // outlives the runtime, whose objects record into it until the end
    engine::Runtime runtime;
    engine::GameObject& lone = runtime.CreateObject("Lone");
    EventAnimBehaviour behaviour;
    behaviour.timeAttack = 0.1f;
    behaviour.OnStateEnter(lone, {1.0f});
    EXPECT_EQ(behaviour.fsmSystem(), nullptr);
    // 0.2 s is past the 0.1 s attack time, so an event is due and has to be dropped for lack of a
    // machine.
    behaviour.OnStateUpdate(lone, {1.0f}, 0.2f);

    engine::GameObject& idle = runtime.CreateObject("Idle");
    idle.AddComponent<TracedMachine>(calls);
    // The same behaviour is entered on another object, so it must look up the machine anew and not
    // keep the earlier null result.
    behaviour.OnStateEnter(idle, {1.0f});
    behaviour.OnStateUpdate(idle, {1.0f}, 0.2f);
    EXPECT_TRUE(calls.empty()) << "a machine with no current state gets no event";

    runtime.Destroy(idle);
    // Lets the destruction take effect. The behaviour is not entered again after it, so its
    // machine pointer has to turn null by itself.
    runtime.Frame(0.0f);
    behaviour.OnStateUpdate(idle, {1.0f}, 5.0f);
    EXPECT_EQ(behaviour.fsmSystem(), nullptr) << "a destroyed machine is not called";
}

}  // namespace
}  // namespace game
