/*
 * Tests a rule engine in which typed parameters, keyed by integer id, decide which reactions run
 * their actions on a fixed step. Parameters are registered first, then reactions with their
 * conditions; setters change values between steps, and FixedTick evaluates conditions, runs the
 * active reactions and clears triggers. The early tests check parameters by themselves, the later
 * ones drive a controller and count runs. The last one covers a base class that calls two
 * registration hooks in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/ProgrammingError.h"
#include "game/core/BaseCoReaction.h"
#include "game/core/ReactionController.h"

namespace game {
namespace {

// Every compare type against every parameter kind: value (left) compared with the stored value (right).
TEST(ReactionParameters, EveryCompareType) {
    struct Row {
        ParameterType kind;
        BoxedValue value;
        CompareType compare;
        BoxedValue stored;
        bool pass;
    };
    using P = ParameterType;
    using C = CompareType;
    // The rows pin three rules. Order compares are strict, so 2.0f is neither greater nor less
    // than 2.0f. The stored operand must have the parameter's own type, so integer 3 against 2.0f
    // fails although 3 > 2. A compare meant for another kind fails too, so a true Boolean does not
    // pass Trigger.
    const std::vector<Row> rows = {
        {P::Boolean, true, C::BooleanTrue, {}, true},     {P::Boolean, false, C::BooleanTrue, {}, false},
        {P::Boolean, false, C::BooleanFalse, {}, true},   {P::Boolean, true, C::BooleanFalse, 7, false},
        {P::Boolean, true, C::Trigger, {}, false},        {P::Boolean, true, C::IntegerEqual, 1, false},
        {P::Trigger, true, C::Trigger, {}, true},         {P::Trigger, false, C::Trigger, {}, false},
        {P::Trigger, true, C::BooleanTrue, {}, false},    {P::Float, 3.0f, C::FloatGreater, 2.0f, true},
        {P::Float, 2.0f, C::FloatGreater, 2.0f, false},   {P::Float, 1.0f, C::FloatLess, 2.0f, true},
        {P::Float, 2.0f, C::FloatLess, 2.0f, false},      {P::Float, 3.0f, C::FloatGreater, 2, false},
        {P::Float, 3.0f, C::IntegerGreater, 2.0f, false}, {P::Integer, 2, C::IntegerEqual, 2, true},
        {P::Integer, 3, C::IntegerEqual, 2, false},       {P::Integer, 3, C::IntegerNotEqual, 2, true},
        {P::Integer, 2, C::IntegerNotEqual, 2, false},    {P::Integer, 3, C::IntegerGreater, 2, true},
        {P::Integer, 2, C::IntegerGreater, 2, false},     {P::Integer, 1, C::IntegerLess, 2, true},
        {P::Integer, 2, C::IntegerLess, 2, false},        {P::Integer, 3, C::IntegerGreater, 2.0f, false},
        {P::Integer, 3, C::FloatGreater, 2, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // A new controller per row, because id 1 is reused and a second AddParameter on the same
        // id is ignored; a shared controller would keep testing row 0.
        ReactionController controller;
        controller.AddParameter(1, row.kind, row.value);
        EXPECT_EQ(controller.GetParameter(1)->IsPass(row.compare, row.stored), row.pass) << "row " << i;
    }
}

TEST(ReactionParameters, SetValueRules) {
    BooleanParameter b;
    b.SetValue(true);
    // The integer is not converted: the earlier true stays. An empty box, by contrast, resets the
    // value to the type's default.
    b.SetValue(5);
    EXPECT_TRUE(b._value) << "a wrong type is ignored";
    b.SetValue(BoxedValue{});
    EXPECT_FALSE(b._value) << "absent means false";
    EXPECT_TRUE(b.IsValueEqual(false));
    // Equality looks at the type as well, so integer 0 is not false, just as 4.0f does not equal
    // integer 4 below.
    EXPECT_FALSE(b.IsValueEqual(0));
    FloatParameter f;
    f.SetValue(2.5f);
    EXPECT_TRUE(f.IsValueEqual(2.5f));
    // This literal rounds to the next float above 2.5f, so the check fails as soon as equality
    // gets a tolerance.
    EXPECT_FALSE(f.IsValueEqual(2.5000002f));
    f.SetValue(BoxedValue{});
    EXPECT_EQ(f._value, 0.0f);
    IntegerParameter n;
    n.SetValue(4);
    EXPECT_TRUE(n.IsValueEqual(4));
    EXPECT_FALSE(n.IsValueEqual(4.0f));
    EXPECT_EQ(b.paraType, ParameterType::Boolean);
    EXPECT_EQ(TriggerParameter().paraType, ParameterType::Trigger);
    EXPECT_EQ(Parameter::BallFlyToFinish, 14);
    EXPECT_EQ(Parameter::BallDie, 8);
}

// Builds a reaction from conditions and counts the runs of its action. The action captures `this`,
// so the object must not be copied or moved, and must outlive the last step that can run the
// reaction.
struct Counted {
    std::shared_ptr<BaseReaction> reaction = std::make_shared<BaseReaction>();
    int runs = 0;
    explicit Counted(std::vector<std::tuple<int, CompareType, BoxedValue>> conditions) {
        for (auto& [id, type, value] : conditions) reaction->AddCondition(id, type, value);
        reaction->SetAction([this] { ++runs; });
    }
};

TEST(ReactionController, TriggerActivatesForExactlyOneStepAndIsCleared) {
    ReactionController controller;
    controller.AddParameter(Parameter::JumpKey, ParameterType::Trigger, false);
    Counted jump({{Parameter::JumpKey, CompareType::Trigger, {}}});
    controller.AddReaction(jump.reaction);
    controller.SetTrigger(Parameter::JumpKey);
    controller.SetTrigger(Parameter::JumpKey);
    controller.FixedTick();
    EXPECT_EQ(jump.runs, 1) << "two triggers before a step run the reaction once";
    auto* trigger = static_cast<const TriggerParameter*>(controller.GetParameter(Parameter::JumpKey));
    EXPECT_FALSE(trigger->_value) << "cleared after the step";
    // Clearing the trigger is itself a change, so the general mark stays set and the next step
    // finds the condition false. Without it the reaction would stay active and run again in the
    // two steps below.
    EXPECT_TRUE(controller.isAnyParameterDirty()) << "the next step re-evaluates";
    EXPECT_FALSE(controller.isAnyTriggerParameterDirty());
    controller.FixedTick();
    controller.FixedTick();
    EXPECT_EQ(jump.runs, 1);
}

TEST(ReactionController, SeveralTriggersInOneIntervalCountInTheSameStep) {
    ReactionController controller;
    controller.AddParameter(1, ParameterType::Trigger, false);
    controller.AddParameter(2, ParameterType::Trigger, false);
    Counted both({{1, CompareType::Trigger, {}}, {2, CompareType::Trigger, {}}});
    controller.AddReaction(both.reaction);
    // Both flags must last until the step: if the second SetTrigger dropped the first, the joint
    // condition would fail and the count would stay 0.
    controller.SetTrigger(1);
    controller.SetTrigger(2);
    controller.FixedTick();
    EXPECT_EQ(both.runs, 1);
}

TEST(ReactionController, SettingTheSameValueChangesNothing) {
    ReactionController controller;
    controller.AddParameter(0, ParameterType::Boolean, true);
    controller.FixedTick();
    EXPECT_FALSE(controller.isAnyParameterDirty());
    controller.SetBool(0, true);
    EXPECT_FALSE(controller.isAnyParameterDirty()) << "same value: no mark";
    controller.SetBool(0, false);
    EXPECT_TRUE(controller.isAnyParameterDirty());
    // Id 99 is not registered. No expectation follows, as the test just needs both setters to
    // return.
    controller.SetBool(99, true);
    controller.SetInt(99, 3);
}

TEST(ReactionController, ReactionRunsWhileConditionsHoldAndStopsTheStepAfter) {
    ReactionController controller;
    controller.AddParameter(0, ParameterType::Boolean, false);
    controller.AddParameter(1, ParameterType::Float, 0.0f);
    Counted roll({{0, CompareType::BooleanTrue, {}}, {1, CompareType::FloatLess, 5.0f}});
    controller.AddReaction(roll.reaction);
    controller.SetBool(0, true);
    controller.SetFloat(1, 4.0f);
    // No value changes between these three steps, so the second and third runs come from the
    // active state kept from the first.
    for (int i = 0; i < 3; ++i) controller.FixedTick();
    EXPECT_EQ(roll.runs, 3) << "runs every step while A is true and B < 5";
    controller.SetFloat(1, 5.0f);
    controller.FixedTick();
    EXPECT_EQ(roll.runs, 3) << "stops in the first step after B reaches 5";
}

TEST(ReactionController, IntegerGreaterCondition) {
    ReactionController controller;
    controller.AddParameter(3, ParameterType::Integer, 0);
    Counted count({{3, CompareType::IntegerGreater, 2}});
    controller.AddReaction(count.reaction);
    controller.SetInt(3, 3);
    controller.FixedTick();
    EXPECT_EQ(count.runs, 1);
    controller.SetInt(3, 2);
    controller.FixedTick();
    EXPECT_EQ(count.runs, 1);
}

TEST(ReactionController, ActionsRunInRegistrationOrderAndChangesDuringRunsWait) {
    ReactionController controller;
    controller.AddParameter(0, ParameterType::Boolean, true);
    controller.AddParameter(1, ParameterType::Trigger, false);
    std::vector<std::string> order;
    auto first = std::make_shared<BaseReaction>();
    first->AddCondition(0, CompareType::BooleanTrue, {});
    first->SetAction([&] {
        order.push_back("first");
        // Conditions are evaluated before the actions run and triggers are cleared after them, so
        // a trigger raised here is lost to this step and to the next one: `second` does not run.
        controller.SetTrigger(1);
    });
    auto second = std::make_shared<BaseReaction>();
    second->AddCondition(1, CompareType::Trigger, {});
    second->SetAction([&] { order.push_back("second"); });
    controller.AddReaction(first);
    controller.AddReaction(second);
    // Two real changes bring the value back to true but leave the parameter dirty, so the step
    // evaluates the conditions.
    controller.SetBool(0, false);
    controller.SetBool(0, true);
    controller.FixedTick();
    controller.FixedTick();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first"}))
        << "a trigger set during the run is wiped in the same step";
}

TEST(ReactionController, ReactionWithoutConditionsIsActiveAndAbsentActionDoesNothing) {
    ReactionController controller;
    controller.AddParameter(0, ParameterType::Boolean, false);
    auto bare = std::make_shared<BaseReaction>();
    bare->SetAction(nullptr);
    controller.AddReaction(bare);
    controller.AddReaction(nullptr);
    controller.SetBool(0, true);
    controller.FixedTick();
    EXPECT_TRUE(bare->isActive());
    Counted always({});
    always.reaction->SetAction(nullptr);
    // No controller is involved here: CheckActiveState sets the activity directly, and with no
    // condition to fail the reaction becomes active, so Run counts one.
    always.reaction->CheckActiveState();
    always.reaction->Run();
    EXPECT_EQ(always.runs, 1) << "no conditions: active; SetAction(null) kept the old action";
    always.reaction->SetActive(false);
    always.reaction->Run();
    EXPECT_EQ(always.runs, 1) << "an inactive reaction does not run";
}

TEST(ReactionController, AddParameterKeepsTheFirstRegistration) {
    ReactionController controller;
    controller.AddParameter(0, ParameterType::Integer, 5);
    controller.AddParameter(0, ParameterType::Boolean, true);
    EXPECT_EQ(controller.GetParameter(0)->paraType, ParameterType::Integer);
    EXPECT_TRUE(controller.GetParameter(0)->IsValueEqual(5));
}

TEST(ReactionController, UnregisteredConditionIsAProgrammingError) {
    ReactionController controller;
    auto reaction = std::make_shared<BaseReaction>();
    reaction->AddCondition(42, CompareType::BooleanTrue, {});
    std::vector<std::string> errors;
    auto previous = engine::SetProgrammingErrorHandler([&](const std::string& m) { errors.push_back(m); });
    controller.AddReaction(reaction);
    // Restored before the assertions, because a failing ASSERT_EQ leaves the test at once and the
    // handler refers to the local `errors`.
    engine::SetProgrammingErrorHandler(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("42"), std::string::npos);
}

// Records the two hooks by name, so the test can check their order and that Tick, FixedTick and
// Dispose do not call them again.
class OrderCoReaction : public BaseCoReaction {
public:
    std::vector<std::string> calls;

protected:
    void AddParameter() override { calls.push_back("AddParameter"); }
    void AddReaction() override { calls.push_back("AddReaction"); }
};

TEST(BaseCoReaction, InitializeAddsParametersThenReactions) {
    OrderCoReaction co;
    co.Initialize();
    co.Tick();
    co.FixedTick();
    co.Dispose();
    EXPECT_EQ(co.calls, (std::vector<std::string>{"AddParameter", "AddReaction"}));
}

}  // namespace
}  // namespace game
