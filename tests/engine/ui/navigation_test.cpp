/*
 * Checks moving a focus between buttons by keys and pad, and pressing the focused one. SetUp
 * builds a canvas with a navigation scope and five buttons. The tests drive the navigation
 * directly through SetFocus, Move and Submit, or feed key and pad input through Frame, which
 * updates the navigation and then closes the input frame. Results are read from the focused
 * button's name and from the shared log, which is emptied first where only later presses count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiNavigationScope.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen of five buttons:   TL  TR
//                             BL  BR
//                               W        (a wide one under both columns)
class Navigation : public UiFixture {
  protected:
    void SetUp() override {
        screen = &MakeCanvas("Screen");
        scope = &screen->AddComponent<UiNavigationScope>();
        tl = &MakeButton("TL", *screen, {-300, 300});
        tr = &MakeButton("TR", *screen, {300, 300});
        bl = &MakeButton("BL", *screen, {-300, 0});
        br = &MakeButton("BR", *screen, {300, 0});
        w = &MakeButton("W", *screen, {0, -300}, {800, 150});
    }
    UiNavigation& nav() { return ui.navigation(); }
    std::string FocusName() {
        Button* b = nav().focused();
        return b ? b->gameObject().name() : "none";
    }
    // Feeds one frame of input through the navigation and ends the frame.
    void Frame(const std::function<void(InputState&)>& feed) {
        feed(keys);
        nav().Update(keys);
        keys.EndFrame();
    }
    // The key is released once its frame has ended, so a second tap of the same key is a new
    // press.
    void Tap(Key key) {
        Frame([key](InputState& k) { k.KeyDown(key); });
        keys.KeyUp(key);
    }
    void TapPad(PadButton button) {
        Frame([button](InputState& k) { k.PadButtonDown(0, button); });
        keys.PadButtonUp(0, button);
    }

    InputState keys;
    GameObject* screen = nullptr;
    UiNavigationScope* scope = nullptr;
    Button *tl = nullptr, *tr = nullptr, *bl = nullptr, *br = nullptr, *w = nullptr;
};

TEST_F(Navigation, FocusShowsOnlyAfterAKeyAndStartsOnTheScopesFirstButton) {
    EXPECT_EQ(FocusName(), "none");
    EXPECT_FALSE(nav().Submit());
    scope->firstSelected = br;
    nav().Move(UiMove::Left);  // the first move only shows the focus
    EXPECT_EQ(FocusName(), "BR");
    EXPECT_TRUE(br->hasNavigationFocus());
    nav().Move(UiMove::Left);
    EXPECT_EQ(FocusName(), "BL");
    EXPECT_FALSE(br->hasNavigationFocus());
}

struct WalkCase {
    const char* from;
    UiMove move;
    const char* to;
};

TEST_F(Navigation, SidewaysFollowsTheReadingOrderUpAndDownTheNearestButtonThatWay) {
    // BL and BR are equally far from W, which sits midway below them; going up picks BL, the
    // earlier one in reading order.
    const WalkCase cases[] = {
        {"TL", UiMove::Right, "TR"},
        {"TL", UiMove::Down, "BL"},
        {"BR", UiMove::Up, "TR"},
        {"BR", UiMove::Left, "BL"},
        {"BL", UiMove::Down, "W"},
        {"W", UiMove::Up, "BL"},
        // Up and down go the way asked, not along the reading order (TR's next is BL).
        {"TR", UiMove::Down, "BR"},
        // Sideways past the end of a row goes on to the next, wrapping round at the end.
        {"W", UiMove::Right, "TL"},
        {"TR", UiMove::Right, "BL"},
        {"BL", UiMove::Left, "TR"},
        {"BR", UiMove::Right, "W"},
        {"TL", UiMove::Left, "W"},
        // Nothing lies that way up or down: on along the reading order.
        {"W", UiMove::Down, "TL"},
        {"TL", UiMove::Up, "W"},
    };
    std::map<std::string, Button*> byName{{"TL", tl}, {"TR", tr}, {"BL", bl}, {"BR", br}, {"W", w}};
    for (const WalkCase& c : cases) {
        ASSERT_TRUE(nav().SetFocus(byName[c.from])) << c.from;
        nav().Move(c.move);
        EXPECT_EQ(FocusName(), c.to) << c.from << " moving " << static_cast<int>(c.move);
    }
}

TEST_F(Navigation, SkipsButtonsThatCannotBePressedAndLeavesThemWhenTheyStopBeingPressable) {
    // Three ways to make a button unpressable: not interactable, inactive, and faded out by a
    // group. TL and W are left, so going right alternates between them.
    tr->interactable = false;
    bl->gameObject().SetActive(false);
    auto& faded = br->gameObject().AddComponent<CanvasGroup>();
    faded.alpha = 0;
    std::vector<std::string> reachable;
    ASSERT_TRUE(nav().SetFocus(tl));
    for (int i = 0; i < 3; ++i) {
        reachable.push_back(FocusName());
        nav().Move(UiMove::Right);
    }
    EXPECT_THAT(reachable, ElementsAre("TL", "W", "TL"));
    EXPECT_FALSE(nav().SetFocus(tr));

    nav().SetFocus(w);
    // No move or update follows, so asking for the focus is enough to get a button that still
    // exists.
    w->gameObject().SetActive(false);
    EXPECT_EQ(FocusName(), "TL");  // the focus never stays on something gone
}

TEST_F(Navigation, SubmitPressesTheFocusedButtonOnce) {
    nav().SetFocus(br);
    // Drops what focusing may have logged. Pointer events would add entries from BR's recorder, so
    // the lone onClick below shows that Submit sends it none.
    TakeLog();
    EXPECT_TRUE(nav().Submit());
    EXPECT_THAT(TakeLog(), ElementsAre("BR:onClick"));
    br->interactable = false;
    // The focus may be on another button by now, so the check is only that BR is not pressed.
    nav().Submit();
    EXPECT_THAT(TakeLog(), ::testing::Not(::testing::Contains("BR:onClick")));
}

TEST_F(Navigation, ArrowsDpadStickEnterSpaceAndPadAPressEveryButton) {
    keys.PadConnected(0, "pad");
    Tap(Key::Right);  // shows the focus on the first button
    EXPECT_EQ(FocusName(), "TL");
    Tap(Key::Right);
    EXPECT_EQ(FocusName(), "TR");
    Tap(Key::Down);
    EXPECT_EQ(FocusName(), "BR");
    TapPad(PadButton::DpadLeft);
    EXPECT_EQ(FocusName(), "BL");
    Frame([](InputState& k) { k.PadAxisMoved(0, PadAxis::LeftX, 0.9f); });
    // Back to the middle, so that the stick does not still count as pushed in the frames that
    // follow.
    keys.PadAxisMoved(0, PadAxis::LeftX, 0);
    EXPECT_EQ(FocusName(), "BR");
    Tap(Key::Up);
    EXPECT_EQ(FocusName(), "TR");

    // Every button, reached by right alone, is pressed by one of the three press inputs.
    TakeLog();
    std::vector<std::string> pressed;
    nav().SetFocus(tl);
    // Enter, Space, A, Enter and Space press TL, TR, BL, BR and W in turn. The pad's right press
    // moves on after each, and the last one wraps round to TL.
    for (int i = 0; i < 5; ++i) {
        if (i % 3 == 0) Tap(Key::Enter);
        if (i % 3 == 1) Tap(Key::Space);
        if (i % 3 == 2) TapPad(PadButton::A);
        TapPad(PadButton::DpadRight);
    }
    for (const std::string& entry : TakeLog())
        if (entry.ends_with(":onClick")) pressed.push_back(entry);
    EXPECT_THAT(pressed, ElementsAre("TL:onClick", "TR:onClick", "BL:onClick", "BR:onClick", "W:onClick"));
}

TEST_F(Navigation, JumpsKeysThatAreNotPressKeysPressNothing) {
    nav().SetFocus(tl);
    TakeLog();
    Tap(Key::W);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(FocusName(), "TL");
}

TEST_F(Navigation, TheTopPopupTakesTheFocusAndGivesItBackWhenItCloses) {
    nav().SetFocus(br);
    // Order 100 puts the popup above Screen's 0, and its own scope draws the focus to it without a
    // move. BR is remembered and gets the focus back when the popup is switched off.
    GameObject& popup = MakeCanvas("Popup", 100);
    auto& popupScope = popup.AddComponent<UiNavigationScope>();
    Button& yes = MakeButton("Yes", popup, {-200, 0});
    Button& no = MakeButton("No", popup, {200, 0});
    popupScope.firstSelected = &no;
    EXPECT_EQ(FocusName(), "No");
    for (int i = 0; i < 4; ++i) {
        nav().Move(UiMove::Right);
        EXPECT_TRUE(nav().focused() == &yes || nav().focused() == &no)
            << "the screen under the popup took the focus";
    }
    popup.SetActive(false);
    EXPECT_EQ(FocusName(), "BR");
}

TEST_F(Navigation, AScreenWithoutAScopeIsNeverFocused) {
    // The buttons can still be pressed by pointer; with the scope off, keys alone do not reach
    // them.
    scope->SetEnabled(false);
    TakeLog();
    Tap(Key::Right);
    Tap(Key::Enter);
    EXPECT_EQ(FocusName(), "none");
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Navigation, TheFrameIsDrawnAroundTheFocusAndAPointerPressHidesIt) {
    // Picks the bars of the frame out of the list by name. AppendFocusFrame adds none while no
    // focus is shown.
    auto frames = [this] {
        UiDrawList list;
        ui.BuildDrawList(list);
        nav().AppendFocusFrame(list);
        std::vector<UiRect> out;
        for (const UiDrawCommand& c : list.commands)
            if (c.objectName == "FocusFrame") out.push_back(c.bounds);
        return out;
    };
    EXPECT_THAT(frames(), IsEmpty());
    nav().SetFocus(tl);
    std::vector<UiRect> bars = frames();
    ASSERT_EQ(bars.size(), 4u);
    // TL is 200 x 200 centred at screen (660, 240): the top bar runs just above it.
    EXPECT_FLOAT_EQ(bars[0].yMax(), 140);
    // TL's left edge is at 660 - 100 = 560. The top bar starts one frame width further left, so it
    // covers the corner too.
    EXPECT_FLOAT_EQ(bars[0].xMin(), 560 - nav().frameWidth);
    // ScreenOf gives (960, 90), above the top row, whose upper edge is at 140: a press on empty
    // space hides the focus as well.
    ui.events().PointerDown(MOUSE_POINTER_ID, ScreenOf({0, 450}), false);
    EXPECT_THAT(frames(), IsEmpty());
    EXPECT_FALSE(tl->hasNavigationFocus());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

class NavigationOrder : public Navigation {};

TEST_F(NavigationOrder, AScopesOwnOrderLeadsSidewaysAndReachesButtonsScrolledOutOfView) {
    // Far right, outside a clipping view, as a scrolled-away level of a map.
    GameObject& view = MakeRect("View", *screen, {0, 0}, {1920, 1080});
    view.AddComponent<RectMask2D>();
    // Its centre is at x = 960 + 1500 = 2460, so it spans 2360 to 2560, past the view's right edge
    // at 1920.
    Button& far = MakeButton("Far", view, {1500, 0});
    // Sideways moves follow this list first, then go on to the buttons it leaves out, in reading
    // order, before wrapping: BR, Far, TL, then TR, BL, W.
    scope->walkOrder = [&] { return std::vector<Button*>{br, &far, tl}; };
    ASSERT_TRUE(nav().SetFocus(br));
    std::vector<std::string> walked;
    for (int i = 0; i < 6; ++i) {
        nav().Move(UiMove::Right);
        walked.push_back(FocusName());
    }
    EXPECT_THAT(walked, ElementsAre("Far", "TL", "TR", "BL", "W", "BR"));
    // The function refers to the local far, so it must not be called after this body ends.
    // Clearing it also brings back the plain reading order.
    scope->walkOrder = nullptr;
    EXPECT_FALSE(nav().SetFocus(&far)) << "without the order, a button out of view is not walked";
}

}  // namespace
}  // namespace ui_test
