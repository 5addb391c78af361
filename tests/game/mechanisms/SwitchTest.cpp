/*
 * Checks how levers, lever sets and buttons decide their state and which value they hand to the
 * mechanism they drive. The first group builds the controls by hand on a bare runtime, points them
 * at a recorder and reads the calls back as text. The second group plays whole maps through the
 * level fixture and looks at where the mechanisms end up, which sounds play and which warnings are
 * logged. Hand-built levers and sets are wired before their construction is finished, and a frame
 * runs before their state is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MechanismFixture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenManager.h"
#include "game/elements/IGunOnOff.h"
#include "game/mechanisms/press/ColumnVertical.h"
#include "game/mechanisms/press/PressHorizontal.h"
#include "game/mechanisms/saw/BarSawVertical.h"
#include "game/mechanisms/saw/SawParts.h"
#include "game/mechanisms/spear/WoodenSpearsHorizontal.h"
#include "game/mechanisms/switch/GunOnOff.h"
#include "game/mechanisms/switch/RessortButtonController.h"
#include "game/mechanisms/switch/RessortButtonStates.h"
#include "game/mechanisms/switch/RessortButtonTime.h"
#include "game/mechanisms/switch/SwitchController.h"
#include "game/mechanisms/switch/SwitchObjectControllMoveTime.h"
#include "game/mechanisms/switch/SwitchStates.h"
#include "game/mechanisms/switch/SwitchsCombined.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

// Records what a control asks of its mechanism.
class Recorder : public MoveByObjectControl {
  public:
    // Calls in the order they came, each as a direction and a value. Two decimals hide float
    // noise, so 2.5 less 1 compares equal to the text "self 1.50".
    std::vector<std::string> calls;
    void MoveByToTarget(float value) override { calls.push_back("target " + Format(value)); }
    void MoveByToSelf(float value) override { calls.push_back("self " + Format(value)); }
    static std::string Format(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
};

// A gun for the lever to lock: it applies a state after the delay it is given, counted in game time.
class FixtureGun : public engine::Component, public IGunOnOff {
  public:
    bool firing = true;
    std::vector<std::pair<bool, float>> requests;
    void SetStates(bool value, float timeDelay) override {
        // The request is noted at once while firing changes later, so a test can tell a lock that
        // was asked for from one that has taken effect.
        requests.push_back({value, timeDelay});
        runtime().tweens().DelayedCall(Owner(), timeDelay, engine::TimeKind::Game,
                                       [this, value] { firing = value; });
    }
};

// Controls built in code on a bare runtime: their rules without physics.
class ControlRules : public ::testing::Test {
  protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
    }
    // Builds a lever with its value provider and a fresh recording mechanism, then runs one frame
    // so that the lever has entered its first state, off, and made its first call. switchButton is
    // not assigned here; the control finds it by itself.
    SwitchController& Lever(float providerValue, float delay, bool gun = false) {
        engine::GameObject& lever = runtime.CreateUnderConstruction("Lever");
        engine::GameObject& handle = runtime.CreateUnderConstruction("Handle", &lever.transform());
        (void)handle;
        auto& control = lever.AddComponent<SwitchController>();
        lever.AddComponent<SwitchBarSawVerticalTime>().setting.speedBarSawVertical = providerValue;
        engine::GameObject& target = runtime.CreateUnderConstruction("Mechanism");
        // Points at the newest mechanism: a second call leaves the earlier recorder behind, so
        // recorder->calls holds the calls of the latest lever alone.
        recorder = &target.AddComponent<Recorder>();
        control.moveByObjectControl = engine::Handle<MoveByObjectControl>(recorder, target.Life());
        control.timeDelayForCutScene = delay;
        control.isSwitchGun = gun;
        // The mechanism is finished before the lever, because the lever's first state calls it.
        runtime.FinishConstruction(target, nullptr);
        runtime.FinishConstruction(lever, nullptr);
        Step();
        return control;
    }

    engine::Runtime runtime;
    Recorder* recorder = nullptr;
};

// Switching on and switching off have separate thresholds, and between them the lever keeps its
// last state. The rows therefore depend on their order: 0 degrees reads as on after 45, while 20
// reads as off after -45.
TEST_F(ControlRules, ALeverSwitchesOnAtAbout45DegreesAndOffOnlyAtMinus45) {
    struct Row {
        float angle;
        bool on;
        const char* what;
    };
    const Row rows[] = {{40, false, "40 degrees is not far enough"},
                        {45, true, "45 degrees switches on"},
                        {0, true, "upright again it stays on"},
                        {-40, true, "-40 is not far enough back"},
                        {-45, false, "-45 switches off"},
                        {20, false, "back towards upright it stays off"},
                        {405, true, "a full turn more is the same tilt"}};
    SwitchController& lever = Lever(2.5f, 0);
    for (const Row& row : rows) {
        lever.switchButton->SetLocalRotation(row.angle);
        // The control reads the new angle during a frame; 405 degrees counts as 405 - 360 = 45.
        Step();
        EXPECT_EQ(lever.currentState == lever.switchOnStates.get(), row.on) << row.what;
    }
    // One call for each change of state and none for rows that keep it: off on the first frame, on
    // at 45, off at -45, on at 405.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"self 2.50", "target 2.50", "self 2.50", "target 2.50"}));
}

// A control's value is its provider's number less the cutscene delay, and each kind treats a
// used-up value differently. A lever turns zero or less into 0.1, a set turns it into 1, and a
// button lets exactly 0 pass but turns a negative into 0.1.
TEST_F(ControlRules, EachControlPassesItsValue) {
    struct Row {
        const char* what;
        float provided, delay;
        bool gun;
        const char* expected;
    };
    // For a lever 2.5 - 1 leaves 1.5, while 2.5 - 2.5 = 0 and 2.5 - 3 = -0.5 both come out as 0.1.
    // In the gun row the provider gives 0, so the 1.5 can come from the delay alone.
    const Row levers[] = {{"lever, no delay", 2.5f, 0, false, "self 2.50"},
                          {"lever, provider less the delay", 2.5f, 1, false, "self 1.50"},
                          {"lever, nothing left", 2.5f, 2.5f, false, "self 0.10"},
                          {"lever, below nothing", 2.5f, 3, false, "self 0.10"},
                          {"lever on a gun: the delay itself", 0, 1.5f, true, "self 1.50"}};
    for (const Row& row : levers) {
        Lever(row.provided, row.delay, row.gun);
        ASSERT_FALSE(recorder->calls.empty()) << row.what;
        EXPECT_EQ(recorder->calls.front(), row.expected) << row.what;
    }

    struct Plain {
        const char* what;
        float provided, delay, expected;
    };
    const Plain sets[] = {{"set, no delay", 2, 0, 2},
                          {"set, less the delay", 2, 0.5f, 1.5f},
                          {"set, nothing left", 2, 2, 1},
                          {"set, below nothing", 2, 3, 1}};
    for (const Plain& row : sets) {
        engine::GameObject& o = runtime.CreateObject("Set");
        auto& set = o.AddComponent<SwitchsCombined>();
        auto& provider = o.AddComponent<SwitchsCombinedTwoVerticalTime>();
        provider.setting.speedCombinedTwoVertical = row.provided;
        // Linked by hand because Value() is read with no frame in between.
        set.switchObjectControllMoveTime = &provider;
        set.timeDelayForCutScene = row.delay;
        EXPECT_FLOAT_EQ(set.Value(), row.expected) << row.what;
    }
    // 0.8 - 0.8 = 0 is kept as it is, and 0.8 - 1 = -0.2 becomes 0.1. Mechanisms must therefore
    // cope with a value of 0, which ASpeedOfZeroStillArrives checks.
    const Plain buttons[] = {{"button, no delay", 0.8f, 0, 0.8f},
                             {"button, less the delay", 0.8f, 0.3f, 0.5f},
                             {"button, exactly nothing left stays 0", 0.8f, 0.8f, 0},
                             {"button, below nothing", 0.8f, 1, 0.1f}};
    for (const Plain& row : buttons) {
        engine::GameObject& o = runtime.CreateObject("Button");
        auto& button = o.AddComponent<RessortButtonController>();
        auto& provider = o.AddComponent<PressHorizontalTime>();
        provider.setting.speedPressHorizontal = row.provided;
        button.buttonTime = &provider;
        button.timeDelayForCutScene = row.delay;
        EXPECT_FLOAT_EQ(button.Value(), row.expected) << row.what;
    }
}

// A set judges its levers by their present angle and has no memory, unlike a single lever. The
// fourth row shows it: the left lever goes from 50 back to 0 and counts as not on, where a lone
// lever would have stayed on.
TEST_F(ControlRules, ALeverSetIsSolvedOnlyLeftAndRightOnWithTheMiddleNot) {
    struct Row {
        float left, mid, right;
        bool solved;
    };
    const Row rows[] = {{50, 0, 50, true}, {50, 50, 50, false}, {50, -50, 50, true},
                        {0, 0, 50, false}, {50, 0, 0, false},   {-50, 0, -50, false}};
    engine::GameObject& setObject = runtime.CreateUnderConstruction("Set");
    auto& set = setObject.AddComponent<SwitchsCombined>();
    setObject.AddComponent<SwitchsCombinedTwoVerticalTime>();
    engine::GameObject& target = runtime.CreateUnderConstruction("Mechanism");
    recorder = &target.AddComponent<Recorder>();
    set.moveByObjectControl = engine::Handle<MoveByObjectControl>(recorder, target.Life());
    // Listed middle, right, left: the places decide.
    std::vector<engine::Transform*> levers;
    for (float x : {5.0f, 9.0f, 1.0f}) {
        engine::GameObject& lever = runtime.CreateUnderConstruction("SetLever");
        lever.transform().SetPosition({x, 0, 0});
        // The vector keeps the handles while the set is given their parents; the checks on
        // switchLeft and the others show that the set resolves each lever to its handle.
        levers.push_back(&runtime.CreateUnderConstruction("Handle", &lever.transform()).transform());
        set.arraySwitchButton.push_back(&lever.transform());
        runtime.FinishConstruction(lever, nullptr);
    }
    runtime.FinishConstruction(target, nullptr);
    runtime.FinishConstruction(setObject, nullptr);
    Step();
    // x 1 is at index 2, x 5 at index 0 and x 9 at index 1. These are ASSERTs because the rows
    // below mean nothing if the roles are wrong.
    ASSERT_EQ(set.switchLeft, levers[2]);
    ASSERT_EQ(set.switchMid, levers[0]);
    ASSERT_EQ(set.switchRight, levers[1]);
    for (const Row& row : rows) {
        levers[2]->SetLocalRotation(row.left);
        levers[0]->SetLocalRotation(row.mid);
        levers[1]->SetLocalRotation(row.right);
        Step();
        EXPECT_EQ(set.IsSolved(), row.solved) << row.left << " " << row.mid << " " << row.right;
        EXPECT_EQ(set.currentState == set.switchsCombinedOnStates.get(), row.solved);
    }
}

// All three stand at the same default position, so ordering by place finds no difference and has
// to leave the list order alone; an unstable sort could swap the roles. These levers have no
// handle child, so the set takes each lever's own transform.
TEST_F(ControlRules, LeversAtOnePlaceKeepTheirListOrder) {
    engine::GameObject& setObject = runtime.CreateUnderConstruction("Set");
    auto& set = setObject.AddComponent<SwitchsCombined>();
    std::vector<engine::Transform*> levers;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& lever = runtime.CreateUnderConstruction("SetLever");
        levers.push_back(&lever.transform());
        set.arraySwitchButton.push_back(&lever.transform());
        runtime.FinishConstruction(lever, nullptr);
    }
    runtime.FinishConstruction(setObject, nullptr);
    Step();
    EXPECT_EQ(set.switchLeft, levers[0]);
    EXPECT_EQ(set.switchMid, levers[1]);
    EXPECT_EQ(set.switchRight, levers[2]);
}

class SwitchLevelTest : public MechanismLevelTest {
  protected:
    bool Logged(const std::string& text) {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    }
};

// A lever without what it needs logs a line naming it and does nothing else.
TEST_F(SwitchLevelTest, MissingLinksAreLoggedWithTheObjectsName) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    map.Element("LeverSawBar", 6, GROUND + 1.8f, nlohmann::json::array(), "Lonely");
    const int a = map.Element("SetLever", 10, GROUND + 1.8f, nlohmann::json::array(), "A");
    const int b = map.Element("SetLever", 12, GROUND + 1.8f, nlohmann::json::array(), "B");
    // Three entries but two levers, as A is listed first and last; a check on the number of
    // entries alone would accept this.
    map.Element("LeverSetSawBar", 11, GROUND + 4,
                {MechanismMap::Ref("arraySwitchButton[0]", a), MechanismMap::Ref("arraySwitchButton[1]", b),
                 MechanismMap::Ref("arraySwitchButton[2]", a)},
                "TwoLevers");
    map.Element("ButtonColumn", 16, GROUND + 0.13f, nlohmann::json::array(), "Unwired");
    map.Element("SawBar", 22, GROUND + 1.5f, nlohmann::json::array(), "NoMarker");
    map.Element("Column", 26, GROUND, nlohmann::json::array(), "NoTarget");
    map.Element("Press", 30, GROUND + 6, nlohmann::json::array(), "NoStroke");
    map.Element("CutScene", 34, GROUND + 3, nlohmann::json::array(), "NoEnd");
    Play(map);
    Step(30);
    // The ball goes onto the unwired button, so a press without a mechanism is run through as
    // well.
    PlaceBall({16, GROUND + 0.9f});
    Step(30);
    EXPECT_TRUE(Logged("SwitchController 'Lonely' drives no mechanism"));
    EXPECT_TRUE(Logged("SwitchsCombined 'TwoLevers' needs three distinct levers"));
    // The warning names the object that carries the component, here a part inside the template, so
    // the element name Unwired does not appear. The same holds for the press, whose part is Head.
    EXPECT_TRUE(Logged("RessortButtonController 'Plate' drives no mechanism"));
    EXPECT_TRUE(Logged("BarSawVertical 'NoMarker' has no TargetMove marker"));
    EXPECT_TRUE(Logged("ColumnVertical 'NoTarget' has no TargetMove marker"));
    EXPECT_TRUE(Logged("PressMachine 'Head' has no TargetMove marker"));
    EXPECT_TRUE(Logged("CutSceneController 'NoEnd' has no end camera"));
}

TEST_F(SwitchLevelTest, ABallOnAButtonHoldsTheColumnUpAndSteppingOffLetsItSink) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int column = map.Element("Column", 16, GROUND, nlohmann::json::array(), "Column");
    // The marker is 3 units above the column's foot, which is why the head travels from local
    // height 0 to 3.
    map.Marker("TargetMove", 16, GROUND + 3, column);
    map.Element("ButtonColumn", 10, GROUND + 0.13f, {MechanismMap::Ref("moveByRessortButton", column)}, "Button");
    Play(map);
    Step(30);
    auto& button = In<RessortButtonController>("Button");
    auto& head = *In<ColumnVertical>("Column").moving;
    const int pressesBefore = Playing("CongTacAn");
    PlaceBall({10, GROUND + 0.9f});
    ASSERT_GE(StepUntil([&] { return button.currentState == button.ressortMoveDown.get(); }, 60), 0)
        << "pressed";
    EXPECT_EQ(Playing("CongTacAn"), pressesBefore + 1) << "the press clicks";
    // Up 3 units at the button's 1.2 units a second: 2.5 seconds; the ball keeps it down all along.
    Seconds(3);
    // The half second beyond the travel time checks that the head holds its height at the top
    // while the button stays down.
    EXPECT_EQ(button.currentState, button.ressortMoveDown.get());
    EXPECT_NEAR(button.transform().localPosition().y, button.posButtonDown, 0.01f);
    EXPECT_NEAR(head.localPosition().y, 3, 0.01f);
    PlaceBall({4, GROUND + 0.6f});
    ASSERT_GE(StepUntil([&] { return button.currentState == button.ressortMoveUp.get(); }, 10), 0)
        << "released";
    // Down at its own 2 units a second: 1.5 seconds.
    Seconds(1.6f);
    EXPECT_NEAR(head.localPosition().y, 0, 0.01f);
    EXPECT_EQ(button.currentState, button.ressortIdle.get()) << "sprung back up and waiting";
    EXPECT_NEAR(button.transform().localPosition().y, 0, 0.01f);
}

// A button whose time equals its delay passes 0; each mechanism that divides by its value still
// arrives (at the least speed) instead of never.
TEST_F(SwitchLevelTest, ASpeedOfZeroStillArrives) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int bar = map.Element("SawBar", 10, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    // The bar and the column have 0.2 units to go, 2 seconds at the least speed of 0.1. The jaws
    // get no marker, as they close on their own middle.
    map.Marker("TargetMove", 10, GROUND + 1.7f, bar);
    const int spears = map.Element("SpearBars", 16, GROUND + 1, nlohmann::json::array(), "Spears");
    map.Marker("TargetMoveLeft", 15.3f, GROUND + 1, spears);
    map.Marker("TargetMoveRight", 16.7f, GROUND + 1, spears);
    map.Element("Jaws", 24, GROUND + 1, nlohmann::json::array(), "Jaws");
    const int column = map.Element("Column", 30, GROUND, nlohmann::json::array(), "Column");
    map.Marker("TargetMove", 30, GROUND + 0.2f, column);
    Play(map);
    Step(10);
    for (const char* name : {"Bar", "Spears", "Jaws", "Column"})
        In<MoveByObjectControl>(name).MoveByToTarget(0);
    // 0.2 units at 0.1 a second, the longest way here (the jaws close 1.6 units: 16 s).
    Seconds(17);
    auto& saw = In<BarSawVertical>("Bar");
    EXPECT_NEAR(saw.tfBarsaw->position().y, GROUND + 1.7f, 0.01f);
    auto& bars = In<WoodenSpearsHorizontal>("Spears");
    EXPECT_NEAR(bars.left.bar->localPosition().x, bars.left.targetX, 0.01f);
    auto& jaws = In<PressHorizontal>("Jaws");
    EXPECT_NEAR(jaws.leftMove->transform().localPosition().x, jaws.midPosX, 0.01f);
    EXPECT_NEAR(In<ColumnVertical>("Column").moving->localPosition().y, 0.2f, 0.01f);
}

// The first state of a lever calls its mechanism at once, maybe before the mechanism's first frame:
// each mechanism sets itself up when called.
TEST_F(SwitchLevelTest, AMechanismCalledBeforeItsFirstFrameSetsItselfUp) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    Play(map);
    Step(5);
    // Building from templates in a level that already runs leaves the test in charge of when the
    // first frame comes; elements placed in the map would have had theirs during Step.
    engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
    auto build = [&](const std::string& kind, engine::Vector2 at) -> engine::GameObject& {
        engine::TemplateResult t = loader.Load("Elements/" + kind);
        EXPECT_TRUE(t) << t.ErrorText();
        std::vector<engine::TemplateError> errors;
        engine::GameObject& o =
            t.value->Build(*runtime, *runtime->scenes().activeScene(), &Level().transform(), errors);
        o.transform().SetPosition({at.x, at.y, 0});
        // The marker is added while the object is still under construction, so it is already a
        // child when the mechanism looks for its target.
        engine::GameObject& marker = runtime->CreateUnderConstruction("TargetMove", &o.transform());
        marker.SetTag("TargetMove");
        marker.transform().SetPosition({at.x, at.y + 2, 0});
        runtime->FinishConstruction(o, &scene());
        return o;
    };
    engine::GameObject& column = build("Column", {20, GROUND});
    engine::GameObject& jaws = build("Jaws", {26, GROUND + 1});
    engine::GameObject& gunHolder = runtime->CreateUnderConstruction("Gun");
    gunHolder.AddComponent<GunOnOff>();
    // The gun sits on a child here and on the holder itself in ALeverOnAGunLocksItAfterTheDelay;
    // GunOnOff has to reach it in both places.
    auto& gun = runtime->CreateUnderConstruction("Barrel", &gunHolder.transform()).AddComponent<FixtureGun>();
    runtime->FinishConstruction(gunHolder, &scene());
    // No frame has run for these yet.
    ASSERT_FALSE(column.GetComponent<ColumnVertical>()->started());
    // At 4 units a second the column needs 2 / 4 = 0.5 seconds and the jaws 1.6 / 4 = 0.4, and the
    // gun waits 0.5, so all three are done within the second that follows.
    column.GetComponent<ColumnVertical>()->MoveByToTarget(4);
    jaws.GetComponent<PressHorizontal>()->MoveByToTarget(4);
    gunHolder.GetComponent<GunOnOff>()->MoveByToTarget(0.5f);
    Seconds(1);
    EXPECT_NEAR(column.GetComponent<ColumnVertical>()->moving->localPosition().y, 2, 0.01f);
    auto* press = jaws.GetComponent<PressHorizontal>();
    EXPECT_NEAR(press->leftMove->transform().localPosition().x, press->midPosX, 0.01f);
    // Exactly one request: the first frame, which comes after the early call, must not send it
    // again.
    ASSERT_EQ(gun.requests.size(), 1u);
    EXPECT_FALSE(gun.firing);
}

TEST_F(SwitchLevelTest, ALeverOnAGunLocksItAfterTheDelay) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    // A lever set to drive a gun: it passes its delay rather than a speed.
    map.Element("LeverSawBar", 6, GROUND + 1.8f,
                {MechanismMap::Prop("timeDelayForCutScene", "float", 1.5), MechanismMap::Prop("isSwitchGun", "bool", true)},
                "Lever");
    Play(map);
    Step(5);
    auto& lever = In<SwitchController>("Lever");
    engine::GameObject& gunHolder = runtime->CreateUnderConstruction("Gun", &Level().transform());
    auto& onOff = gunHolder.AddComponent<GunOnOff>();
    auto& gun = gunHolder.AddComponent<FixtureGun>();
    runtime->FinishConstruction(gunHolder, &scene());
    // Wired after the lever's first state has run, so that state's call does not reach the gun and
    // the throw below gives its single request.
    lever.moveByObjectControl = engine::Handle<MoveByObjectControl>(&onOff, gunHolder.Life());
    const int clicks = Playing("CanGat");
    lever.switchButton->SetLocalRotation(50);
    Step();
    EXPECT_EQ(Playing("CanGat"), clicks + 1) << "the lever clicks";
    ASSERT_EQ(gun.requests.size(), 1u);
    EXPECT_EQ(gun.requests[0], (std::pair<bool, float>{false, 1.5f}));
    Seconds(1.4f);
    EXPECT_TRUE(gun.firing) << "still firing 1.4 s after the throw";
    Seconds(0.2f);
    EXPECT_FALSE(gun.firing) << "locked 1.5 s after the throw";
}

TEST_F(SwitchLevelTest, ASawBarToggledMidTravelTurnsBackAtOnceSpinningTheOtherWay) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int bar = map.Element("SawBar", 20, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", 20, GROUND + 6.5f, bar);
    map.Element("LeverSawBar", 6, GROUND + 1.8f, {MechanismMap::Ref("moveByObjectControl", bar)}, "Lever");
    Play(map);
    // The lever's first state, off, already calls the bar within these frames, which fixes the
    // travel time although the bar has nowhere to go yet.
    Step(10);
    auto& lever = In<SwitchController>("Lever");
    auto& saw = In<BarSawVertical>("Bar");
    EXPECT_FLOAT_EQ(saw.timeMove, 2) << "the lever's first state fixed the time: 5 units at 2.5 a second";
    EXPECT_EQ(saw.velocityToTarget, -1) << "the target lies above";
    lever.switchButton->SetLocalRotation(50);
    Seconds(0.8f);
    const float halfWay = saw.tfBarsaw->position().y;
    // Shows that the bar has left its start at GROUND + 1.5; without this the later comparison
    // would say nothing.
    EXPECT_GT(halfWay, GROUND + 1.6f);
    EXPECT_EQ(saw.barSaw->sawMoving->velocity(), -1) << "spinning clockwise on the way up";
    lever.switchButton->SetLocalRotation(-50);
    Step(5);
    // Five frames are too few to finish the way up, so a lower height here means that the bar
    // turned without going on to the top first.
    EXPECT_LT(saw.tfBarsaw->position().y, halfWay) << "heading back at once";
    EXPECT_EQ(saw.barSaw->sawMoving->velocity(), 1) << "spinning the other way";
}

}  // namespace
}  // namespace game::testing
