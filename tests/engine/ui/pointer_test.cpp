/*
 * Feeds raw mouse and finger input to the UI event system and checks which buttons hear enter,
 * exit, down, up and click, and in what order. Positions are given in canvas units and ScreenOf
 * turns them into screen points before they reach the pointer calls. The buttons write what they
 * hear to a log as "name:event", where "click" is the pointer event and "onClick" is the button's
 * listeners being run. TakeLog hands over that log and starts it afresh, so an expectation covers
 * just the calls since the previous one. The first fixture has two buttons side by side, the
 * second has a popup lying over one button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Two buttons A (left) and B (right) and empty space between them.
constexpr Vector2 AT_A{-400, 0}, AT_B{400, 0}, AT_NONE{0, 400};

enum class Op { Move, Down, Up, Cancel };
// One pointer call. The id ties the calls of one finger together, so a down and an up with
// different ids are two separate pointers.
struct Step {
    Op op;
    int id;
    Vector2 where;
    // Decides the hover rules: a mouse enters a button by moving over it, while a finger has to be
    // down first.
    bool touch;
};
// The log must equal expected exactly, in order and length, so an extra event fails a case just as
// a missing one does.
struct SemanticsCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

Step Mouse(Op op, Vector2 where) {
    return {op, MOUSE_POINTER_ID, where, false};
}
// The caller picks the id, so one case can hold several fingers down at once.
Step Finger(int id, Op op, Vector2 where) {
    return {op, id, where, true};
}

class PointerSemantics : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("Canvas");
        a = &MakeButton("A", canvas, AT_A);
        b = &MakeButton("B", canvas, AT_B);
    }
    // Runs no frame between the steps, so whatever is logged was sent from inside the pointer
    // calls themselves.
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            Vector2 p = ScreenOf(s.where);
            switch (s.op) {
                case Op::Move:
                    ui.events().PointerMoved(s.id, p, s.touch);
                    break;
                case Op::Down:
                    ui.events().PointerDown(s.id, p, s.touch);
                    break;
                case Op::Up:
                    ui.events().PointerUp(s.id, p, s.touch);
                    break;
                // A cancel carries just the id, and the position written in the step has no
                // effect.
                case Op::Cancel:
                    ui.events().PointerCanceled(s.id);
                    break;
            }
        }
    }
    Button* a = nullptr;
    Button* b = nullptr;
};

// The main difference to keep: after a release the mouse is still over the button, so no exit
// follows, while a lifted finger is gone and its exit comes right after the up or the click. A
// click needs the release to land on the button that took the press; leaving and coming back in
// between is allowed.
TEST_F(PointerSemantics, MouseAndTouchTable) {
    // Up goes to the button that was pressed, wherever the pointer is by then. With the mouse
    // pressed on A and released on B, the move gives "A:exit" and "B:enter", and the release gives
    // "A:up" with no click for either. With two fingers, lifting finger 1 clicks A while finger 2
    // still holds B; finger 2 then slides away, so "B:exit" comes before "B:up". After a cancel
    // the late up of the same finger logs nothing.
    const SemanticsCase cases[] = {
        {"mouse hovers on and off",
         {Mouse(Op::Move, AT_NONE), Mouse(Op::Move, AT_A), Mouse(Op::Move, AT_A), Mouse(Op::Move, AT_NONE)},
         {"A:enter", "A:exit"}},
        {"mouse clicks and keeps hovering",
         {Mouse(Op::Move, AT_A), Mouse(Op::Down, AT_A), Mouse(Op::Up, AT_A)},
         {"A:enter", "A:down", "A:up", "A:click", "A:onClick"}},
        {"mouse presses, slides off and releases: no click",
         {Mouse(Op::Move, AT_A), Mouse(Op::Down, AT_A), Mouse(Op::Move, AT_NONE), Mouse(Op::Up, AT_NONE)},
         {"A:enter", "A:down", "A:exit", "A:up"}},
        {"mouse released over another button clicks neither",
         {Mouse(Op::Down, AT_A), Mouse(Op::Move, AT_B), Mouse(Op::Up, AT_B)},
         {"A:enter", "A:down", "A:exit", "B:enter", "A:up"}},
        {"a finger that is not down does not hover",
         {Finger(0, Op::Move, AT_A), Finger(0, Op::Move, AT_B)},
         {}},
        {"tap: the touch enters, and the release exits",
         {Finger(0, Op::Down, AT_A), Finger(0, Op::Up, AT_A)},
         {"A:enter", "A:down", "A:up", "A:click", "A:onClick", "A:exit"}},
        {"finger slides from A onto B without lifting",
         {Finger(0, Op::Down, AT_A), Finger(0, Op::Move, AT_NONE), Finger(0, Op::Move, AT_B),
          Finger(0, Op::Up, AT_B)},
         {"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}},
        {"finger slides off and back before lifting still clicks",
         {Finger(0, Op::Down, AT_A), Finger(0, Op::Move, AT_NONE), Finger(0, Op::Move, AT_A),
          Finger(0, Op::Up, AT_A)},
         {"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click", "A:onClick", "A:exit"}},
        {"two fingers on two buttons are independent",
         {Finger(1, Op::Down, AT_A), Finger(2, Op::Down, AT_B), Finger(1, Op::Up, AT_A),
          Finger(2, Op::Move, AT_NONE), Finger(2, Op::Up, AT_NONE)},
         {"A:enter", "A:down", "B:enter", "B:down", "A:up", "A:click", "A:onClick", "A:exit", "B:exit",
          "B:up"}},
        {"a cancelled touch releases without a click",
         {Finger(3, Op::Down, AT_B), Finger(3, Op::Cancel, AT_B), Finger(3, Op::Up, AT_B)},
         {"B:enter", "B:down", "B:up", "B:exit"}},
        {"a press that starts on empty space clicks nothing",
         {Finger(0, Op::Down, AT_NONE), Finger(0, Op::Move, AT_A), Finger(0, Op::Up, AT_A)},
         {"A:enter", "A:exit"}},
    };
    for (const auto& c : cases) {
        // All cases share one expectation line, so the name is what tells which of them failed.
        SCOPED_TRACE(c.name);
        Run(c.steps);
        EXPECT_THAT(TakeLog(), ElementsAreArray(c.expected));
        // Leave no pointer behind for the next case.
        ui.events().CancelAllPointers();
        // Cancelling can itself log events, for example for the mouse that the second case leaves
        // over A, and these must not count towards the next case.
        TakeLog();
    }
}

TEST_F(PointerSemantics, EachFingerKeepsItsButtonPressedUntilItLeaves) {
    ui.events().PointerDown(1, ScreenOf(AT_A), true);
    ui.events().PointerDown(2, ScreenOf(AT_B), true);
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    // The finger is still down but no longer over B, which is enough to end B's pressed state. A
    // has its own finger and must not notice.
    ui.events().PointerMoved(2, ScreenOf(AT_NONE), true);
    EXPECT_TRUE(a->isPressed());
    EXPECT_FALSE(b->isPressed());
    // A second finger on the same button, then the first one lifts: still held by the second.
    ui.events().PointerDown(3, ScreenOf(AT_A), true);
    ui.events().PointerUp(1, ScreenOf(AT_A), true);
    EXPECT_TRUE(a->isPressed());
    ui.events().PointerUp(3, ScreenOf(AT_A), true);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(PointerSemantics, PressFeedbackTintsWhilePressedAndScalesWhenAsked) {
    Graphic* g = a->gameObject().GetComponent<Graphic>();
    ui.events().PointerDown(0, ScreenOf(AT_A), true);
    // No frame runs in this test, so the button's per-frame update is called by hand before the
    // tint is read.
    a->LateUpdate();
    EXPECT_EQ(g->tint(), a->pressedColor);
    ui.events().PointerMoved(0, ScreenOf(AT_NONE), true);
    // Read without another LateUpdate: sliding off has to restore the colour within the move
    // event.
    EXPECT_EQ(g->tint(), a->normalColor);
    ui.events().PointerUp(0, ScreenOf(AT_NONE), true);

    b->transition = Button::Transition::Scale;
    b->transform().SetLocalScale({2, 2});
    ui.events().PointerDown(0, ScreenOf(AT_B), true);
    // The press multiplies the button's own scale instead of replacing it. Starting from 2, a
    // pressedScale of 0.9 would give 1.8, not 0.9.
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 2 * b->pressedScale);
    ui.events().PointerUp(0, ScreenOf(AT_B), true);
    // The release returns to the scale from before the press, not to {1, 1}.
    EXPECT_EQ(b->transform().localScale(), (Vector2{2, 2}));
}

TEST_F(PointerSemantics, ButtonThatIsNotInteractableHearsPointersButNeverClicks) {
    struct Gate {
        const char* name;
        bool buttonFlag;
        bool groupFlag;
    };
    // Each gate turns off one flag and leaves the other on, so either of them alone has to be
    // enough to stop the button.
    for (Gate gate : {Gate{"own flag off", false, true}, Gate{"group above not interactable", true, false}}) {
        SCOPED_TRACE(gate.name);
        a->interactable = gate.buttonFlag;
        // The first pass adds the group to the canvas and the second finds it there, so the parent
        // never gets two.
        auto& group = a->gameObject().parent()->GetComponent<CanvasGroup>()
                          ? *a->gameObject().parent()->GetComponent<CanvasGroup>()
                          : a->gameObject().parent()->AddComponent<CanvasGroup>();
        group.interactable = gate.groupFlag;
        ui.events().PointerDown(0, ScreenOf(AT_A), true);
        ui.events().PointerUp(0, ScreenOf(AT_A), true);
        // The pointer click still arrives, but "A:onClick" is absent because the button does not
        // run its listeners.
        EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:exit"));
        a->LateUpdate();
        EXPECT_EQ(a->gameObject().GetComponent<Graphic>()->tint(), a->disabledColor);
        a->interactable = true;
        group.interactable = true;
    }
}

TEST_F(PointerSemantics, ListenerRemovedDuringAClickStillLetsTheOthersRun) {
    int second = 0;
    a->onClick.RemoveAllListeners();
    int first = 0;
    // Captured by reference and declared before the listener, because the id is known only once
    // AddListener has returned, while the lambda reads it later, during the click.
    int firstId = 0;
    firstId = a->onClick.AddListener([&] {
        ++first;
        a->onClick.RemoveListener(firstId);
    });
    a->onClick.AddListener([&] { ++second; });
    // The first click runs both listeners and the second click just the remaining one, giving 1
    // and 2. If the removal made the running loop skip an entry, second would end at 1.
    for (int i = 0; i < 2; ++i) {
        ui.events().PointerDown(0, ScreenOf(AT_A), true);
        ui.events().PointerUp(0, ScreenOf(AT_A), true);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(PointerSemantics, ClickOnAChildGraphicReachesTheButtonAbove) {
    auto& label = MakeImage("Label", a->gameObject(), {0, 0}, {50, 50});
    // The label lies over the centre of A and takes the hit itself, so the events have to travel
    // up to the button on its parent.
    label.raycastTarget = true;
    ui.events().PointerDown(0, ScreenOf(AT_A), true);
    ui.events().PointerUp(0, ScreenOf(AT_A), true);
    EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:onClick", "A:exit"));
}

class PopupBlocking : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("Canvas");
        a = &MakeButton("A", canvas, AT_A);
        popup = &MakeCanvas("Popup", 10);
        // With an empty size and anchors from corner to corner, the backdrop stretches over the
        // whole popup canvas.
        Image& backdrop = MakeImage("Backdrop", *popup, {}, {});
        auto& r = *backdrop.rectTransform();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        backdrop.color = {0, 0, 0, 0.8f};
        // Made after the backdrop, so it is drawn on top of it and can be reached. The lower
        // canvas has no button at this place.
        MakeButton("Ok", *popup, AT_B);
    }
    // Lifts the finger again, so id 0 is free for the next tap.
    void Tap(Vector2 where) {
        ui.events().PointerDown(0, ScreenOf(where), true);
        ui.events().PointerUp(0, ScreenOf(where), true);
    }
    Button* a = nullptr;
    GameObject* popup = nullptr;
};

TEST_F(PopupBlocking, WidgetsUnderAnOpenPopupGetNoInput) {
    Tap(AT_A);
    ui.events().PointerMoved(MOUSE_POINTER_ID, ScreenOf(AT_A), false);
    ui.events().PointerDown(MOUSE_POINTER_ID, ScreenOf(AT_A), false);
    ui.events().PointerUp(MOUSE_POINTER_ID, ScreenOf(AT_A), false);
    EXPECT_THAT(TakeLog(), IsEmpty());
    Tap(AT_B);
    EXPECT_THAT(TakeLog(), ElementsAre("Ok:enter", "Ok:down", "Ok:up", "Ok:click", "Ok:onClick", "Ok:exit"));

    popup->SetActive(false);
    Tap(AT_A);
    EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:onClick", "A:exit"));
}

TEST_F(PopupBlocking, PopupInsideTheSameCanvasBlocksToo) {
    popup->SetActive(false);
    GameObject& canvas = *a->gameObject().parent();
    // A later sibling of A covering the whole canvas, so it lies over the button although both
    // share one canvas.
    Image& backdrop = MakeImage("Shade", canvas, {}, {1920, 1080});
    Tap(AT_A);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Drawn before the button (earlier sibling): it no longer covers it.
    backdrop.transform().SetAsFirstSibling();
    Tap(AT_A);
    EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:onClick", "A:exit"));
}

TEST_F(PopupBlocking, GroupThatDoesNotBlockRaycastsLetsInputThrough) {
    auto& group = popup->AddComponent<CanvasGroup>();
    // Lets pointers through the backdrop and everything else under the popup, its own button
    // included.
    group.blocksRaycasts = false;
    Tap(AT_A);
    EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:onClick", "A:exit"));
    // Nor can the popup's own button be reached then.
    Tap(AT_B);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PopupBlocking, PopupOpeningOverAHeldFingerExitsTheButtonAtTheNextFrame) {
    popup->SetActive(false);
    ui.events().PointerDown(0, ScreenOf(AT_A), true);
    EXPECT_TRUE(a->isPressed());
    popup->SetActive(true);
    // The finger has not moved, so no pointer call reports the change. The frame has to look again
    // at what lies under it.
    rt.Frame(1.0f / 60);
    EXPECT_FALSE(a->isPressed());
    ui.events().PointerUp(0, ScreenOf(AT_A), true);
    // The up still goes to A, which took the press, but the finger is no longer over it and there
    // is no click.
    EXPECT_THAT(TakeLog(), ElementsAre("A:enter", "A:down", "A:exit", "A:up"));
}

TEST_F(PopupBlocking, PanelScaledToNothingIsNotHit) {
    popup->SetActive(false);
    // At zero scale the button covers no area, so even a touch at its exact centre misses.
    a->transform().SetLocalScale({0, 0});
    Tap(AT_A);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

}  // namespace
}  // namespace ui_test
