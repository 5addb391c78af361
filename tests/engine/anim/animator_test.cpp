/*
 * Drives the animator through whole runtime frames and checks the resulting states, parameters,
 * transforms and callbacks. Apart from the test for bad files, each test parses a controller from
 * JSON, hands it to an Animator on an object of the fixture's runtime and calls Frame with fixed
 * steps, so the expected times can be counted by hand. The first Frame enters the default state
 * with its clip at time 0, though it may already take a transition; later frames move the clip on.
 * A controller that names no default state starts in the first one listed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimationTargets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Parses a controller that the test expects to be valid. The check is an EXPECT because gtest's
// ASSERT macros need a function returning void, so a rejected controller is reported with its
// reason and the test goes on with a null pointer.
std::shared_ptr<const AnimatorController> Controller(const char* text) {
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(c) << error;
    return c;
}

// The checkpoint post: "Rotate" spins the post once and goes back to idle.
const char* POST = R"({
  "name": "Post",
  "parameters": [{"name": "Rotate", "type": "trigger"}, {"name": "IsOpen", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true, "curves": []},
     "transitions": [{"to": "Rotate", "conditions": [{"parameter": "Rotate"}]},
                     {"to": "Open", "conditions": [{"parameter": "IsOpen", "mode": "if"}]}]},
    {"name": "Rotate", "clip": {"length": 0.5, "curves": [{"property": "rotation", "keys": [[0, 0], [0.5, 360]]}]},
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Open", "clip": {"length": 0.5, "curves": [{"path": "Door", "property": "scaleY", "keys": [[0, 1], [0.5, 0]]}]},
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "IsOpen", "mode": "ifNot"}]}]}
  ]
})";

struct Fixture {
    AnimationSystem animation;  // declared first so it outlives the runtime's objects
    Runtime runtime;
    // Joins the two before a test makes its objects, so that each Frame also runs the animation
    // system.
    Fixture() { runtime.AddSystem(animation); }
};

TEST(Animator, TriggerIsConsumedOnceByTheTransitionThatTestsIt) {
    Fixture f;
    auto& post = f.runtime.CreateObject("Post");
    auto& animator = post.AddComponent<Animator>();
    animator.SetController(Controller(POST));
    f.runtime.Frame(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetTrigger("Rotate");
    animator.SetTrigger(Animator::StringToHash("Rotate"));  // twice before the animator looks
    // A pending trigger reads as true through GetBool, which is how these tests see whether it has
    // been consumed.
    EXPECT_TRUE(animator.GetBool("Rotate"));
    f.runtime.Frame(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Rotate");
    EXPECT_FALSE(animator.GetBool("Rotate")) << "taking the transition resets the trigger";

    std::vector<std::string> states;
    // The frame that took the transition left Rotate at time 0. The next four leave it at 0.1,
    // 0.2, 0.3 and 0.4 s; the fifth reaches 0.5 s, which is exit time 1 of this clip, and goes to
    // Idle. Hence 4 of the 20 entries.
    for (int i = 0; i < 20; ++i) {
        f.runtime.Frame(0.1f);
        states.emplace_back(animator.CurrentStateName());
    }
    // Half a second of spin, then idle for good: the second SetTrigger did not make a second spin.
    EXPECT_EQ(std::count(states.begin(), states.end(), "Rotate"), 4);
    EXPECT_EQ(states.back(), "Idle");
}

TEST(Animator, TriggerWaitsUntilSomeTransitionTestsIt) {
    Fixture f;
    auto& post = f.runtime.CreateObject("Post");
    auto& animator = post.AddComponent<Animator>();
    animator.SetController(Controller(POST));
    animator.SetBool("IsOpen", true);
    f.runtime.Frame(0.1f);  // enters Idle, takes Idle -> Open at once
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    animator.SetTrigger("Rotate");  // Open does not test Rotate
    f.runtime.Frame(0.1f);
    EXPECT_TRUE(animator.GetBool("Rotate"));
    animator.SetBool("IsOpen", false);
    // This frame ends in Idle although Rotate is still pending: a state reached by a transition
    // does not test its own transitions until the next frame. The default state differs, as the
    // first frame of this test shows.
    f.runtime.Frame(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    f.runtime.Frame(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Rotate");
    EXPECT_FALSE(animator.GetBool("Rotate"));
}

TEST(Animator, ClipsDrivePositionScaleRotationAlphaAndActive) {
    struct Fade : Component, IAnimatedAlpha {
        // Starts at a value the clip never gives, so reading 0 after the first frame proves that
        // the curve was applied at time 0.
        float alpha = -1;
        void SetAnimatedAlpha(float a) override { alpha = a; }
    };
    Fixture f;
    auto& root = f.runtime.CreateObject("Panel");
    // The name matters: curves with the path "Badge" drive this child, while curves without a path
    // drive the animator's own object.
    auto& child = f.runtime.CreateObject("Badge", &root.transform());
    auto& fade = child.AddComponent<Fade>();
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(Controller(R"({
      "parameters": [],
      "states": [{"name": "Show", "clip": {"length": 1, "curves": [
        {"property": "x", "keys": [[0, 0], [1, 10]]},
        {"property": "scale", "keys": [[0, 0], [1, 2]]},
        {"property": "rotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Badge", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Badge", "property": "active", "keys": [[0, 0], [0.5, 1]]}]}}]})"));
    f.runtime.Frame(0.1f);  // enters Show at time 0
    EXPECT_FALSE(child.activeSelf());
    EXPECT_FLOAT_EQ(fade.alpha, 0);
    // At a quarter of the clip the linear curves give x 10 * 0.25 = 2.5, scale 2 * 0.25 = 0.5 on
    // both axes, rotation 90 * 0.25 = 22.5 and alpha 0.25. The active curve stays off between its
    // keys at 0 and 0.5, and the alpha still reaches the child while it is inactive.
    for (int i = 0; i < 5; ++i) f.runtime.Frame(0.05f);  // 0.25 s in
    EXPECT_NEAR(root.transform().localPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(root.transform().localScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(root.transform().localScale().y, 0.5f, 1e-4);
    EXPECT_NEAR(root.transform().localRotation(), 22.5f, 1e-3);
    EXPECT_NEAR(fade.alpha, 0.25f, 1e-4);
    EXPECT_FALSE(child.activeSelf());
    // Another 1 s brings the total to 1.25 s, beyond the length of 1; the clip does not loop, so
    // its last values stay.
    for (int i = 0; i < 20; ++i) f.runtime.Frame(0.05f);  // past the end: held on the last frame
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(fade.alpha, 1);
}

// Stands in for the game's EventAnimBehaviour: counts frame time from the state's entry
// and fires `timeAttack` after it, then again every state length plus `timeAttack`.
struct MiddleEvent : StateMachineBehaviour {
    float timeAttack = 0.3f;
    float timeCount = 0;
    // Points at the test's own clock and must be set before the first update, since OnStateUpdate
    // reads it without a null check.
    double* clock = nullptr;
    std::vector<double> fired;
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { timeCount = 0; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, float deltaTime) override {
        timeCount += deltaTime;
        if (timeCount >= timeAttack) {
            fired.push_back(*clock);
            // The count restarts below zero, not at zero. With length 1 and timeAttack 0.3 it has
            // to climb from -1 to 0.3, so firings lie 1.3 s apart: 0.3, 1.6, 2.9.
            timeCount = -info.length;
        }
    }
};

TEST(Animator, StateBehaviourIsToldOfEnterAndEachUpdateWithTheStateLength) {
    Fixture f;
    auto& boss = f.runtime.CreateObject("Boss");
    auto& animator = boss.AddComponent<Animator>();
    animator.SetController(Controller(R"({"states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true}},
        {"name": "Attack", "clip": {"length": 1, "loop": true}}]})"));
    double sinceEnter = 0;
    auto behaviour = std::make_unique<MiddleEvent>();
    behaviour->clock = &sinceEnter;
    // Taken before the move below, which empties the unique_ptr; the object itself stays at the
    // same address, so the reference remains good while the animator holds it.
    MiddleEvent& middle = *behaviour;
    ASSERT_TRUE(animator.AddBehaviour("Attack", std::move(behaviour)));
    f.runtime.Frame(0.1f);
    ASSERT_TRUE(animator.Play("Attack"));
    EXPECT_EQ(animator.GetCurrentStateInfo().length, 1.0f);
    // 3.2 s of frames of 0.1 s; the clock counts from the entry.
    for (int i = 0; i < 32; ++i) {
        // Advanced before Frame so that a firing records the time at the end of its frame, the
        // same span timeCount has summed. Play costs no entry frame here: the first Frame after it
        // already counts 0.1 s, or the first firing would come at 0.4.
        sinceEnter += 0.1;
        f.runtime.Frame(0.1f);
    }
    // A fourth firing would be due at 4.2 s, after the 3.2 s played here.
    ASSERT_EQ(middle.fired.size(), 3u);
    EXPECT_NEAR(middle.fired[0], 0.3, 1e-6);
    EXPECT_NEAR(middle.fired[1], 1.6, 1e-6);
    EXPECT_NEAR(middle.fired[2], 2.9, 1e-6);
    EXPECT_EQ(animator.GetBehaviour<MiddleEvent>("Attack"), &middle);
}

struct Counter : StateMachineBehaviour {
    // Shared by all instances, so the exact counts expected below rely on a single state using
    // this type; lengthSeen belongs to one instance.
    static inline int enters = 0, updates = 0, exits = 0;
    float lengthSeen = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++enters; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, float) override {
        ++updates;
        lengthSeen = info.length;
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++exits; }
};

TEST(Animator, BehavioursFromTheControllerFileAreMadeByTypeName) {
    // Must come before the controller below is built, because its JSON refers to the behaviour
    // only by this name.
    StateBehaviourRegistry::Default().Register(
        "TestCounter", [](const nlohmann::json&) { return std::make_unique<Counter>(); });
    Fixture f;
    auto& animator = f.runtime.CreateObject("A").AddComponent<Animator>();
    animator.SetController(Controller(R"({"states": [
        {"name": "Run", "speed": 2, "clip": {"length": 1, "loop": true}, "behaviours": [{"type": "TestCounter"}],
         "transitions": [{"to": "Stop", "exitTime": 2}]},
        {"name": "Stop"}]})"));
    // One frame enters Run, ten more add 0.1 * 2 = 0.2 passes each and reach exit time 2, and the
    // last is spent in Stop, where Run's behaviour gets no further updates.
    for (int i = 0; i < 12; ++i) f.runtime.Frame(0.1f);
    // Enter on frame 1, then updates at twice the speed: two passes (1 s of frames) reach exit time 2.
    EXPECT_EQ(Counter::enters, 1);
    EXPECT_EQ(Counter::exits, 1);
    EXPECT_EQ(Counter::updates, 10);
    // The length a behaviour sees is in played seconds, with the state's speed taken in: 1 / 2 =
    // 0.5. The behaviour is still found after its state was left.
    EXPECT_FLOAT_EQ(animator.GetBehaviour<Counter>()->lengthSeen, 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Stop");
}

TEST(Animator, AnimationEventsCallTheNamedMethod) {
    struct Machine : Component, IAnimationEventReceiver {
        std::vector<std::string> calls;
        AnimationEventTable events;
        Machine() {
            // Notes the name and the event time in rounded tenths, so 0.5 becomes "OnMiddleAnim@5"
            // and float noise cannot upset the comparison.
            auto record = [this](const AnimationEvent& e) {
                calls.push_back(e.function + "@" +
                                std::to_string(static_cast<int>(std::lround(e.time * 10))));
            };
            events.Add("OnMiddleAnim", record);
            events.Add("OnEndAnim", record);
        }
        bool OnAnimationEvent(const AnimationEvent& e) override { return events.Call(e); }
    };
    Fixture f;
    auto& boss = f.runtime.CreateObject("Boss");
    auto& machine = boss.AddComponent<Machine>();
    auto& animator = boss.AddComponent<Animator>();
    animator.SetController(Controller(R"({"states": [{"name": "Attack", "clip": {"length": 1, "loop": true,
        "events": [{"time": 0.5, "function": "OnMiddleAnim"}, {"time": 1, "function": "OnEndAnim"}]}}]})"));
    f.runtime.Frame(0.125f);                               // entry
    // Steps of 0.125 are exact in binary, so the clip lands right on 0.5 and 1. Over 2.5 s the
    // events fall at 0.5, 1, 1.5, 2 and 2.5 s. Each reports its time within the clip, so the one
    // at 1.5 s is again "@5", and the event on the loop's seam comes once per pass.
    for (int i = 0; i < 20; ++i) f.runtime.Frame(0.125f);  // 2.5 s
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"OnMiddleAnim@5", "OnEndAnim@10", "OnMiddleAnim@5",
                                                       "OnEndAnim@10", "OnMiddleAnim@5"}));
}

TEST(Animator, SpeedAndRealTimeMode) {
    Fixture f;
    auto& a = f.runtime.CreateObject("A").AddComponent<Animator>();
    auto& b = f.runtime.CreateObject("B").AddComponent<Animator>();
    // The curve gives x equal to the clip time, so a position reads directly as seconds played.
    const char* clip =
        R"({"states": [{"name": "S", "clip": {"length": 10, "curves": [{"property": "x", "keys": [[0, 0], [10, 10]]}]}}]})";
    a.SetController(Controller(clip));
    b.SetController(Controller(clip));
    a.SetSpeed(2);
    b.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    f.runtime.Frame(0.1f);
    f.runtime.time().timeScale = 0;  // a paused game: only the real-time animator moves
    for (int i = 0; i < 10; ++i) f.runtime.Frame(0.1f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0);
    EXPECT_NEAR(b.transform().localPosition().x, 1.0f, 1e-4);
    f.runtime.time().timeScale = 1;
    // Ten frames at speed 2 give 10 * 0.1 * 2 = 2 s; nothing is caught up from the paused frames.
    for (int i = 0; i < 10; ++i) f.runtime.Frame(0.1f);
    EXPECT_NEAR(a.transform().localPosition().x, 2.0f, 1e-4);
}

TEST(Animator, DisablingForgetsStateAndParameters) {
    Fixture f;
    auto& gate = f.runtime.CreateObject("Gate");
    // Gives the scaleY curve of the Open state its target.
    f.runtime.CreateObject("Door", &gate.transform());
    auto& animator = gate.AddComponent<Animator>();
    animator.SetController(Controller(POST));
    animator.SetBool("IsOpen", true);
    f.runtime.Frame(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    gate.SetActive(false);
    gate.SetActive(true);
    EXPECT_FALSE(animator.GetBool("IsOpen"));
    // Had IsOpen survived, this frame would have gone through Idle to Open at once, as the first
    // one did.
    f.runtime.Frame(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Switching off and on again leaves the single animator counted once, not twice.
    EXPECT_EQ(f.animation.Count(), 1u);
}

TEST(Animator, KeepStateOnDisableAndCurveInterpolation) {
    Fixture f;
    auto& gate = f.runtime.CreateObject("Gate");
    f.runtime.CreateObject("Door", &gate.transform());
    auto& animator = gate.AddComponent<Animator>();
    animator.keepStateOnDisable = true;
    animator.SetController(Controller(POST));
    animator.SetBool("IsOpen", true);
    f.runtime.Frame(0.1f);
    gate.SetActive(false);
    gate.SetActive(true);
    // Checked without a Frame in between, so the state was kept and not reached anew through the
    // transition.
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    EXPECT_TRUE(animator.GetBool("IsOpen"));

    AnimationClip clip;
    std::string error;
    ASSERT_TRUE(AnimationClip::FromJson(nlohmann::json::parse(R"({"curves": [
        {"property": "x", "interpolation": "smooth", "keys": [[0, 0], [1, 1]]},
        {"property": "y", "interpolation": "step", "keys": [[0, 0], [1, 1]]}]})"),
                                        clip, error))
        << error;
    // The JSON gives no length, yet the clip reports 1, the time of the last keys.
    EXPECT_FLOAT_EQ(clip.length, 1);
    // Smooth follows 3t^2 - 2t^3 between the keys: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and
    // at 0.5 it meets the straight line.
    EXPECT_FLOAT_EQ(clip.curves[0].Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(clip.curves[0].Evaluate(0.5f), 0.5f);
    // Step holds the earlier key's value right up to the next key and changes exactly on it.
    EXPECT_FLOAT_EQ(clip.curves[1].Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(clip.curves[1].Evaluate(1), 1);
}

TEST(Animator, BadControllerFilesSayWhy) {
    std::string error;
    // Calls FromJson directly because the Controller helper would report the expected refusal as a
    // failure. The message has to contain the missing target's name.
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "A",
        "transitions": [{"to": "Nowhere"}]}]})"),
                                              error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos);
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "A",
        "clip": {"curves": [{"property": "colour", "keys": []}]}}]})"),
                                              error));
    // The key list is empty as well, so looking for the property's name makes sure that the
    // message points to the unknown property.
    EXPECT_NE(error.find("colour"), std::string::npos);
}

}  // namespace
