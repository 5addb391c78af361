/*
 * Plays the HUD's controls by touch, mouse, keyboard and gamepad and checks that the same gesture
 * ends in the same signals and held state. Each way of playing is a Driver row of plain functions
 * acting on a Gesture, which pairs the input system with the screen centres of the three controls.
 * One test runs the rows in turn and compares a recorded trace with a single expected list. The
 * other tests call the input system directly for cases a row has no function for, such as two
 * fingers, application pause, hidden controls, a covering popup and a template-built button.
 */
#include <map>

#include "HudFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/BtnMoveControlUI.h"
#include "game/ui/BtnPauseGame.h"
#include "game/ui/HudComponents.h"
#include "game/ui/MobileInputController.h"

namespace game::testing {
namespace {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using engine::Vector2;

enum class Btn { Left, Right, Jump };

// Refers to the fixture's input system but keeps its own copy of the centres, so a control that
// moves after the Gesture is made would be pressed at its old place.
struct Gesture {
    engine::InputSystem& input;
    std::map<Btn, Vector2> at;
    engine::PointerInput& pointers() { return input.pointers(); }
    engine::InputState& keys() { return input.keys(); }
    // Subscripting the map would insert a default point for a control that is not in it, so a
    // Gesture has to be filled with all three. For centres at x 100 and x 300 the result is x 200.
    Vector2 Between(Btn a, Btn b) { return {(at[a].x + at[b].x) / 2, (at[a].y + at[b].y) / 2}; }
};

// One way of playing: how it holds a control, slides from one to the next, lets go, and hovers (which a
// phone does not know, so it must do nothing).
struct Driver {
    // Shown by SCOPED_TRACE when a check fails, which is how a failure in the shared loop can be
    // traced to its row.
    const char* name;
    // Plain function pointers take only lambdas that capture nothing, so whatever an action needs
    // has to come in through the Gesture or be a compile-time constant.
    void (*down)(Gesture&, Btn);
    void (*slide)(Gesture&, Btn from, Btn to);
    void (*up)(Gesture&, Btn);
    void (*hover)(Gesture&, Btn);
};

// Press, Move and Release have to carry the same id to count as one finger, so the touch row takes
// it from here.
constexpr int FINGER = 3;

// The keys are template arguments because the lambdas in a Driver cannot capture them. Whatever is
// neither Left nor Right gives J, so a value added to Btn would press the jump key until it gets a
// branch here.
template <Key L, Key R, Key J>
Key KeyOf(Btn b) {
    return b == Btn::Left ? L : b == Btn::Right ? R : J;
}

// Builds a row for a keyboard layout. Its slide lets the first key up before the second goes down,
// so for a moment no direction is held; the rolled keys row covers the opposite order.
template <Key L, Key R, Key J>
Driver Keys(const char* name) {
    return {name, [](Gesture& g, Btn b) { g.keys().KeyDown(KeyOf<L, R, J>(b)); },
            [](Gesture& g, Btn a, Btn b) {
                // No frame runs between the two events, so the trace sees only their combined
                // result.
                g.keys().KeyUp(KeyOf<L, R, J>(a));
                g.keys().KeyDown(KeyOf<L, R, J>(b));
            },
            [](Gesture& g, Btn b) { g.keys().KeyUp(KeyOf<L, R, J>(b)); }, [](Gesture&, Btn) {}};
}

// As in KeyOf, the last branch takes everything that is not a direction.
PadButton PadOf(Btn b) {
    return b == Btn::Left ? PadButton::DpadLeft : b == Btn::Right ? PadButton::DpadRight : PadButton::A;
}

// The stick for the directions (passing through the middle on the way across), A for jump.
void StickDown(Gesture& g, Btn b) {
    // Announced on each press, so the pad is known whichever control comes first. Within one run
    // this happens twice for index 0, once for left and once for jump, and the repeat must not
    // disturb the trace.
    g.keys().PadConnected(0, "pad");
    if (b == Btn::Jump)
        g.keys().PadButtonDown(0, PadButton::A);
    else
        g.keys().PadAxisMoved(0, PadAxis::LeftX, b == Btn::Left ? -1.0f : 1.0f);
}
// Centring the axis lets go of either direction, so left and right need no separate cases.
void StickUp(Gesture& g, Btn b) {
    if (b == Btn::Jump)
        g.keys().PadButtonUp(0, PadButton::A);
    else
        g.keys().PadAxisMoved(0, PadAxis::LeftX, 0.0f);
}

// The rows share one HUD and one input system within a single test, so each row has to finish with
// nothing held or it would spoil the next one's trace.
const Driver DRIVERS[] = {
    {"touch", [](Gesture& g, Btn b) { g.pointers().Press(FINGER, g.at[b]); },
     [](Gesture& g, Btn a, Btn b) {
         // The midpoint lies off both controls, so left is let go before right is taken. The
         // sliding finger test further down samples x as -1, 0, 1 over the same two moves.
         g.pointers().Move(FINGER, g.Between(a, b));
         g.pointers().Move(FINGER, g.at[b]);
     },
     [](Gesture& g, Btn b) { g.pointers().Release(FINGER, g.at[b]); }, [](Gesture&, Btn) {}},
    {"mouse",
     [](Gesture& g, Btn b) {
         // The cursor is brought over the control before the button goes down, as it would be with
         // a real mouse.
         g.pointers().MouseMove(g.at[b]);
         g.pointers().MouseButton(true, g.at[b]);
     },
     [](Gesture& g, Btn a, Btn b) {
         g.pointers().MouseMove(g.Between(a, b));
         g.pointers().MouseMove(g.at[b]);
     },
     [](Gesture& g, Btn b) { g.pointers().MouseButton(false, g.at[b]); },
     [](Gesture& g, Btn b) { g.pointers().MouseMove(g.at[b]); }},
    Keys<Key::Left, Key::Right, Key::Space>("arrows and space"),
    Keys<Key::A, Key::D, Key::W>("A, D and W"),
    Keys<Key::Left, Key::Right, Key::Up>("arrows and up"),
    // Rolling from one key to the next: the second goes down before the first comes up.
    {"rolled keys", [](Gesture& g, Btn b) { g.keys().KeyDown(KeyOf<Key::A, Key::D, Key::Space>(b)); },
     [](Gesture& g, Btn a, Btn b) {
         // For a moment both directions are held. The newer one has to win at once with a single
         // Move 1, and the old key coming up afterwards must neither return x to 0 nor fire again.
         g.keys().KeyDown(KeyOf<Key::A, Key::D, Key::Space>(b));
         g.keys().KeyUp(KeyOf<Key::A, Key::D, Key::Space>(a));
     },
     [](Gesture& g, Btn b) { g.keys().KeyUp(KeyOf<Key::A, Key::D, Key::Space>(b)); }, [](Gesture&, Btn) {}},
    {"pad d-pad",
     [](Gesture& g, Btn b) {
         g.keys().PadConnected(0, "pad");
         g.keys().PadButtonDown(0, PadOf(b));
     },
     [](Gesture& g, Btn a, Btn b) {
         g.keys().PadButtonUp(0, PadOf(a));
         g.keys().PadButtonDown(0, PadOf(b));
     },
     [](Gesture& g, Btn b) { g.keys().PadButtonUp(0, PadOf(b)); }, [](Gesture&, Btn) {}},
    {"pad stick", StickDown,
     [](Gesture& g, Btn, Btn b) {
         // Two small values either side of zero stand for the crossing. The trace allows one Move
         // 1 for the whole sweep, so the crossing and the final push together may not fire twice.
         // The first control is ignored because the sweep is written for left to right, the one
         // slide the loop makes.
         g.keys().PadAxisMoved(0, PadAxis::LeftX, -0.2f);
         g.keys().PadAxisMoved(0, PadAxis::LeftX, 0.2f);
         g.keys().PadAxisMoved(0, PadAxis::LeftX, b == Btn::Left ? -1.0f : 1.0f);
     },
     StickUp, [](Gesture&, Btn) {}},
};

class ControlsTest : public HudTest {
  protected:
    // The base SetUp comes first because BuildHud needs the runtime and container it creates.
    void SetUp() override {
        HudTest::SetUp();
        BuildHud(1);
    }
    // Reads the centres from the HUD as it stands now, so BuildHud must have run already.
    Gesture MakeGesture() {
        return {input,
                {{Btn::Left, CentreOf(*hud.left)},
                 {Btn::Right, CentreOf(*hud.right)},
                 {Btn::Jump, CentreOf(*hud.jump)}}};
    }
    // The signals fired so far and the held state, after a couple of frames.
    void Note() {
        // Signals are added before the held state, so holding left gives "Move -1" and then "x=-1
        // y=0". Keep this order in step with the expected list.
        Frame(2);
        for (auto& s : Take()) trace.push_back(s);
        // The expected texts hold whole numbers, which to_string gives for integers; a float would
        // come out as 0.000000 and fail every comparison.
        trace.push_back("x=" + std::to_string(shared().GetHorizontal()) +
                        " y=" + std::to_string(shared().GetVertical()));
    }
    std::vector<std::string> trace;
};

TEST_F(ControlsTest, EveryWayOfPlayingGivesTheSameSignalsAndHeldStateForTheSameGesture) {
    // Only taking a control fires a signal. Letting go adds no line of its own and shows just as x
    // or y back at 0.
    const std::vector<std::string> expected{
        "x=0 y=0",              // hovering over jump is not touching it
        "Move -1", "x=-1 y=0",  // hold left
        "Move 1",  "x=1 y=0",   // slide onto right
        "x=0 y=0",              // let go
        "Jump 1",  "x=0 y=1",   // hold jump ...
        "x=0 y=1",              // ... for half a second: no second jump signal
        "x=0 y=0",              // let go
    };
    for (const Driver& d : DRIVERS) {
        SCOPED_TRACE(d.name);
        // Clears the trace but not the fixture's fired list, so a signal fired after a row's last
        // Note would show up in the next row's first lines.
        trace.clear();
        Gesture g = MakeGesture();
        d.hover(g, Btn::Jump);
        Note();
        d.down(g, Btn::Left);
        Note();
        d.slide(g, Btn::Left, Btn::Right);
        Note();
        d.up(g, Btn::Right);
        Note();
        d.down(g, Btn::Jump);
        Note();
        // Thirty frames of 1/60 s make the half second; Note then adds two more.
        Frame(30);
        Note();
        d.up(g, Btn::Jump);
        Note();
        EXPECT_EQ(trace, expected);
        // Away from every control, for the next driver.
        g.pointers().MouseMove({960, 540});
        // Gives the widgets a frame to see the mouse leave before the next row starts.
        Frame();
    }
}

// Samples x straight after each pointer call with no frame in between, so it relies on input
// reaching the shared state within the call itself.
TEST_F(ControlsTest, AFingerSlidingFromLeftToRightLetsGoOfLeftBeforeTakingRight) {
    Gesture g = MakeGesture();
    std::vector<int> xs;
    auto sample = [&] { xs.push_back(shared().x); };
    g.pointers().Press(0, g.at[Btn::Left]);
    sample();
    g.pointers().Move(0, g.Between(Btn::Left, Btn::Right));
    sample();
    g.pointers().Move(0, g.at[Btn::Right]);
    sample();
    EXPECT_EQ(xs, (std::vector<int>{-1, 0, 1}));
    // The moment at 0 between the controls is visible in x but sends no signal, so only the two
    // directions are listed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move -1", "Move 1"}));
    g.pointers().Release(0, g.at[Btn::Right]);
    EXPECT_EQ(shared().x, 0);
}

// The newest press decides the direction, and a release may clear only its own. With left and then
// right down x is 1, and lifting left has to leave it at 1.
TEST_F(ControlsTest, LettingGoOfOneDirectionKeepsTheOtherThatTookOver) {
    Gesture g = MakeGesture();
    g.pointers().Press(0, g.at[Btn::Left]);
    g.pointers().Press(1, g.at[Btn::Right]);
    EXPECT_EQ(shared().x, 1);
    g.pointers().Release(0, g.at[Btn::Left]);
    EXPECT_EQ(shared().x, 1) << "the right thumb is still down";
    g.pointers().Release(1, g.at[Btn::Right]);
    EXPECT_EQ(shared().x, 0);

    // Two fingers on one button are one hold: one signal, and it stays held until the last lifts.
    Take();
    g.pointers().Press(0, g.at[Btn::Jump]);
    g.pointers().Press(1, g.at[Btn::Jump]);
    g.pointers().Release(0, g.at[Btn::Jump]);
    EXPECT_EQ(shared().y, 1);
    g.pointers().Release(1, g.at[Btn::Jump]);
    EXPECT_EQ(shared().y, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Jump 1"}));

    // A key and a finger on the same control: the finger keeps it held after the key comes up.
    g.pointers().Press(0, g.at[Btn::Left]);
    input.keys().KeyDown(Key::Left);
    input.keys().KeyUp(Key::Left);
    EXPECT_EQ(shared().x, -1);
    g.pointers().Release(0, g.at[Btn::Left]);
    EXPECT_EQ(shared().x, 0);
}

// A finger and a key are both held going into the pause, so x and y each have something to let go
// of.
TEST_F(ControlsTest, PausingTheApplicationLetsGoAndAFreshTouchSelectsAgain) {
    Gesture g = MakeGesture();
    auto* look = hud.right->gameObject().GetComponent<BtnMoveControlUI>();
    g.pointers().Press(0, g.at[Btn::Right]);
    input.keys().KeyDown(Key::Space);
    // Stops here if the hold never took, since the zeros expected after the pause would then prove
    // nothing.
    ASSERT_EQ(shared().x, 1);
    EXPECT_TRUE(look->shownSelected());

    input.SetApplicationPaused(true);
    EXPECT_EQ(shared().x, 0);
    EXPECT_EQ(shared().y, 0);
    EXPECT_TRUE(hud.right->isPausedGame);
    EXPECT_FALSE(look->shownSelected());
    EXPECT_FALSE(look->buttonImage->raycastTarget) << "no touches while in the background";

    input.SetApplicationPaused(false);
    EXPECT_TRUE(look->buttonImage->raycastTarget);
    // Drops what was fired by the first presses and the resume, so the final check sees the fresh
    // touch alone.
    Take();
    // Finger 0 was never released, yet pressing it again has to count as a new hold, and it is
    // after this press that isPausedGame is expected to be false.
    g.pointers().Press(0, g.at[Btn::Right]);
    EXPECT_EQ(shared().x, 1);
    EXPECT_FALSE(hud.right->isPausedGame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Move 1"}));
}

TEST_F(ControlsTest, AHiddenControlDoesNotLeaveTheBallRolling) {
    Gesture g = MakeGesture();
    g.pointers().Press(0, g.at[Btn::Left]);
    ASSERT_EQ(shared().x, -1);
    // Hiding has to let go within the call, as x is read with no frame in between.
    hud.left->gameObject().SetActive(false);
    EXPECT_EQ(shared().x, 0);
    // Nor does a key pressed while it is hidden reach it.
    input.keys().KeyDown(Key::A);
    EXPECT_EQ(shared().x, 0);
    // Shown again under a key still held, it is held.
    hud.left->gameObject().SetActive(true);
    EXPECT_EQ(shared().x, -1);
}

// Checks alpha and scale directly after each key event, without a frame, so the look has to change
// together with the hold. At rest the icon's alpha is 150/255, about 0.59, and its scale is 1;
// both must come back on release.
TEST_F(ControlsTest, TheLookFollowsTheHoldWhateverHoldsIt) {
    auto* look = hud.jump->gameObject().GetComponent<BtnMoveControlUI>();
    engine::Image* icon = look->targetImg.Get();
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->color.a, 150.0f / 255.0f);
    input.keys().KeyDown(Key::Space);
    EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, BtnMoveControlUI::PRESSED_SCALE);
    input.keys().KeyUp(Key::Space);
    EXPECT_FLOAT_EQ(icon->color.a, 150.0f / 255.0f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);
}

TEST_F(ControlsTest, APopupOverTheControlsStopsKeysAsItStopsFingers) {
    std::vector<std::string> opened;
    // Replaces the opening of popups with a recorder. It captures a local by reference, so it must
    // not be called after the test body ends.
    hud.pause->popups = [&](const std::string& name) { opened.push_back(name); };
    engine::GameObject& popup = runtime->CreateObject("Popup");
    popup.AddComponent<engine::RectTransform>();
    // One above the HUD's order, so the popup is the one on top where the two overlap.
    popup.AddComponent<engine::Canvas>().sortingOrder = InGameHud::SORTING_ORDER + 1;
    auto& backdrop =
        runtime->CreateObject("Backdrop", &popup.transform()).AddComponent<engine::RectTransform>();
    // Stretched from corner to corner of its parent with no offset, so that it lies over every
    // control.
    backdrop.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& shade = backdrop.gameObject().AddComponent<engine::Image>();
    shade.color = {0, 0, 0, 0.5f};
    // The popup has just been built, so a frame runs before any input is aimed at it.
    Frame();
    Gesture g = MakeGesture();
    g.pointers().Press(0, g.at[Btn::Left]);
    input.keys().KeyDown(Key::Space);
    input.keys().KeyDown(Key::P);
    EXPECT_EQ(shared().x, 0);
    EXPECT_EQ(shared().y, 0);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_TRUE(opened.empty());

    // Everything is let go before the popup is removed, so the presses that follow are new ones
    // and not holds carried over.
    g.pointers().Release(0, g.at[Btn::Left]);
    input.keys().KeyUp(Key::Space);
    input.keys().KeyUp(Key::P);
    runtime->Destroy(popup);
    Frame();
    input.keys().KeyDown(Key::Space);
    input.keys().KeyDown(Key::P);
    EXPECT_EQ(shared().y, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Jump 1"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"Pause"}));
}

// The level before a tap and the level expected after it.
struct DeveloperCase {
    MobileInputController::MobileButton type;
    int from, to;
};

TEST_F(ControlsTest, DeveloperButtonsStepTheLevelRoundAndReloadIt) {
    using B = MobileInputController::MobileButton;
    // Levels run from 1 to 160 and wrap at both ends: going back from 1 gives 160 and skipping
    // from 160 gives 1. The other two cases are plain steps of one.
    const DeveloperCase cases[] = {
        {B::Return, 1, 160}, {B::Skip, 160, 1}, {B::Skip, 5, 6}, {B::Return, 7, 6}};
    // A developer button placed over the middle of the screen.
    hud.left->mobileType = B::Skip;
    for (const DeveloperCase& c : cases) {
        SCOPED_TRACE(c.from);
        // The left button is turned into a developer button in place, so the check on x also shows
        // that it has stopped steering.
        hud.left->mobileType = c.type;
        GameStatic::CUR_LEVEL = c.from;
        input.pointers().Press(0, CentreOf(*hud.left));
        input.pointers().Release(0, CentreOf(*hud.left));
        EXPECT_EQ(GameStatic::CUR_LEVEL, c.to);
        EXPECT_EQ(shared().x, 0) << "a developer button moves nothing";
        // The scene is transferred to itself, which is how the level is loaded again under its new
        // number.
        EXPECT_EQ(Take(), (std::vector<std::string>{"Transfer SampleScene>SampleScene"}));
    }
}

// Three ways in, three entries: a completed tap, the P key and the pad's Start button. The finger
// that slides away must not add a fourth.
TEST_F(ControlsTest, PauseOpensThePausePopupByTapKeyOrPad) {
    std::vector<std::string> opened;
    hud.pause->popups = [&](const std::string& name) { opened.push_back(name); };
    Vector2 at = CentreOf(*hud.pause);
    input.pointers().Press(0, at);
    input.pointers().Release(0, at);
    input.keys().KeyDown(Key::P);
    input.keys().KeyUp(Key::P);
    input.keys().PadConnected(0, "pad");
    input.keys().PadButtonDown(0, PadButton::Start);
    // A finger that slides off before lifting does not pause.
    input.pointers().Press(1, at);
    input.pointers().Move(1, {960, 540});
    input.pointers().Release(1, {960, 540});
    EXPECT_EQ(opened, (std::vector<std::string>{"Pause", "Pause", "Pause"}));
}

TEST_F(ControlsTest, AControlBuiltFromATemplateIsInjectedAndPlays) {
    engine::ComponentRegistry registry;
    // The template names its components by text, so the registry has to know them before the
    // loader uses it.
    RegisterHudComponents(registry);
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    // In this JSON library a braced list whose items are all pairs starting with a string becomes
    // an object, and other lists become arrays. Each brace level therefore matters: {200, 200} is
    // an array, {{"type", "Image"}} an object. The targetImg field names the child "Icon".
    nlohmann::json tree = {
        {"name", "Jump"},
        {"components",
         {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 200}}}}},
          {{"type", "Image"}},
          {{"type", "MobileInputController"}, {"fields", {{"mobileType", "Jump"}}}},
          {{"type", "BtnMoveControlUI"}, {"fields", {{"targetImg", "Icon"}}}}}},
        {"children",
         {{{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}};
    auto parsed = loader.Parse(tree, "jump.json");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    std::vector<engine::TemplateError> errors;
    // Parented to the HUD's root so that it is reached by touches like the built-in controls, and
    // given the container so that its components get the shared input and the bus.
    engine::GameObject& object = parsed.value->Instantiate(*runtime, runtime->activeScene(),
                                                           &hud.root->transform(), container.get(), errors);
    ASSERT_TRUE(errors.empty());
    // A frame passes before the centre is read and pressed, and Take then drops anything fired
    // while the object was being set up.
    Frame();
    Take();
    input.pointers().Press(0, CentreOf(*object.GetComponent<MobileInputController>()));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Jump 1"}));
    EXPECT_EQ(shared().y, 1);
    EXPECT_TRUE(object.GetComponent<BtnMoveControlUI>()->shownSelected());
}

}  // namespace
}  // namespace game::testing
