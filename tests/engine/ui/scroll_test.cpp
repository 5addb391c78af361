/*
 * Moves a scroll view by drags, by setting its position and by velocity, and checks where the
 * content ends up. Positions are read both as the content's edges on screen and as the normalized
 * position, which is 0 with the left edges of view and content together and 1 with the right edges
 * together. Dragging left therefore raises the normalized position, by dx / 1600 for this fixture.
 * Springing back and coasting need time, so those tests run frames through the runtime; setting
 * and dragging take effect at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// A view 800 wide in the middle of the screen (screen x 560 to 1360) over content 2400 wide, so the
// content can travel 1600.
constexpr float VIEW_LEFT = 560, VIEW_RIGHT = 1360, TRAVEL = 1600;
// At this step 60 frames are one second, so Frames(120) below gives a spring two seconds to
// settle.
constexpr float FRAME = 1.0f / 60;

class ScrollFixture : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& view = MakeRect("View", canvas, {0, 0}, {800, 200});
        // The content has no graphic of its own, so a press beside any button lands on this image.
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        GameObject& contentObject = MakeRect("Content", view, {}, {2400, 200});
        content = contentObject.GetComponent<RectTransform>();
        // Anchored and pivoted at the view's left edge, the content sits at normalized position 0
        // when its anchored x is 0.
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p.x); });
    }
    float ContentLeft() const { return content->ScreenBounds().xMin(); }
    float ContentRight() const { return content->ScreenBounds().xMax(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(FRAME);
    }
    // Presses at screen x, passes the drag threshold to the left, then drags by dx from there.
    void BeginDragAt(float x) {
        ui.events().PointerDown(0, {x, 540}, true);
        ui.events().PointerMoved(0, {x - 20, 540}, true);
        // The 20 pixels spent on passing the threshold do not move the content, so the sum of the
        // later DragBy calls is the distance asked of it.
        dragX = x - 20;
    }
    void DragBy(float dx) {
        dragX += dx;
        ui.events().PointerMoved(0, {dragX, 540}, true);
    }
    // Lifts at the last dragged point, so the release adds no movement.
    void Release() { ui.events().PointerUp(0, {dragX, 540}, true); }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> changes;
    float dragX = 0;
};

TEST_F(ScrollFixture, NormalizedPositionAtBothEndsAndClampedWhenTheViewIsClamped) {
    struct Case {
        ScrollRect::MovementType type;
        float set;
        float read;
        float left;  // content's left edge on screen
    };
    using M = ScrollRect::MovementType;
    // Worked values: 0.25 puts the left edge at 560 - 400 = 160, and 1.7 is cut to 1, which gives
    // 1360 - 2400 = -1040. Elastic keeps 1.5 and gives 560 - 2400 = -1840.
    const Case cases[] = {
        {M::Clamped, 0, 0, VIEW_LEFT},
        {M::Clamped, 1, 1, VIEW_RIGHT - 2400},
        {M::Clamped, 0.25f, 0.25f, VIEW_LEFT - 0.25f * TRAVEL},
        {M::Clamped, 1.7f, 1, VIEW_RIGHT - 2400},
        {M::Clamped, -0.5f, 0, VIEW_LEFT},
        // An elastic view may be put past an end; it springs back by itself (below).
        {M::Elastic, 1.5f, 1.5f, VIEW_LEFT - 1.5f * TRAVEL},
        {M::Elastic, 1, 1, VIEW_RIGHT - 2400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Set before the position, because the setter applies the limits of the current type.
        scroll->movementType = c.type;
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.read, 1e-4f);
        EXPECT_NEAR(ContentLeft(), c.left, 1e-2f);
    }
    // The last case left the view at 1, where the right edges meet.
    EXPECT_NEAR(ContentRight(), VIEW_RIGHT, 1e-2f);
}

TEST_F(ScrollFixture, PositionThatIsNotANumberLeavesTheViewWhereItIs) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // Comparisons with NaN are false, so a range check can let it slip through into the content's
    // position. The call must change nothing.
    scroll->SetHorizontalNormalizedPosition(std::nanf(""));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollFixture, SecondFingerDoesNotTugTheContentOfAViewAlreadyBeingDragged) {
    scroll->inertia = false;
    BeginDragAt(1000);
    DragBy(-100);
    float left = ContentLeft();
    // This finger travels 400 pixels, far more than BeginDragAt needs to start a drag, so being
    // too short is not what keeps the content still.
    ui.events().PointerDown(7, {700, 540}, true);
    ui.events().PointerMoved(7, {600, 540}, true);
    ui.events().PointerMoved(7, {300, 540}, true);
    EXPECT_EQ(ContentLeft(), left);
    ui.events().PointerUp(7, {300, 540}, true);
    // Lifting the second finger must not end the drag that belongs to finger 0.
    EXPECT_TRUE(scroll->isDragging());
    DragBy(-50);
    EXPECT_NEAR(ContentLeft(), left - 50, 1e-3f);
    Release();
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollFixture, ElasticViewSetPastTheEndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->SetHorizontalNormalizedPosition(1.2f);
    // Five frames are a twelfth of a second: long enough to have moved, too short to have arrived,
    // which shows that the return is gradual.
    Frames(5);
    float midway = scroll->horizontalNormalizedPosition();
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.2f);
    Frames(120);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollFixture, ContentNarrowerThanTheViewHasNothingToScroll) {
    // The content is now 500 narrower than the view, so there is no travel to divide by and the
    // position has to read as 0.
    content->sizeDelta = {300, 200};
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(ContentLeft(), VIEW_LEFT, 1e-3f);
    BeginDragAt(900);
    DragBy(-200);
    Release();
    // The drag may pull the content aside for a while, so it gets a second to return.
    Frames(60);
    EXPECT_NEAR(ContentLeft(), VIEW_LEFT, 0.5f);
}

TEST_F(ScrollFixture, DragMovesTheContentWithTheFingerAndAClampedViewStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    BeginDragAt(1000);
    DragBy(300);  // pulls the content right, past its left end
    EXPECT_NEAR(ContentLeft(), VIEW_LEFT, 1e-3f);
    DragBy(-800);  // 500 to the left of where the drag began
    // The drag is measured from where it began, not from where the content stopped: 300 - 800 =
    // -500, and 500 / 1600 = 0.3125. Counting from the stop would give 800 / 1600 = 0.5.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 500 / TRAVEL, 1e-4f);
    DragBy(-5000);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    Release();
    Frames(10);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollFixture, ElasticDragPastAnEndGivesWayLessAndSpringsBackOnRelease) {
    BeginDragAt(1000);
    DragBy(300);
    float pulled = ContentLeft() - VIEW_LEFT;
    EXPECT_GT(pulled, 0);
    // Past an end the content follows by less than the finger's 300 pixels.
    EXPECT_LT(pulled, 300);
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 0);
    Release();
    Frames(120);
    EXPECT_NEAR(ContentLeft(), VIEW_LEFT, 0.5f);
}

TEST_F(ScrollFixture, ReleasedContentCoastsSlowsDownAndStopsEvenWhilePaused) {
    rt.time().timeScale = 0;  // the map scrolls in menus that may pause the game
    scroll->movementType = ScrollRect::MovementType::Clamped;
    BeginDragAt(1300);
    Frames(1);
    // Each move gets a frame of its own, so a speed can be measured: 20 pixels in a sixtieth of a
    // second is 1200 a second.
    for (int i = 0; i < 5; ++i) {
        DragBy(-20);
        Frames(1);
    }
    Release();
    float released = scroll->horizontalNormalizedPosition();
    EXPECT_LT(scroll->velocity().x, 0);
    Frames(10);
    float coasting = scroll->horizontalNormalizedPosition();
    EXPECT_GT(coasting, released);
    Frames(600);
    // Exactly zero after ten seconds, so the slowing has to be cut off at some point and not fade
    // forever.
    EXPECT_EQ(scroll->velocity().x, 0);
    float stopped = scroll->horizontalNormalizedPosition();
    EXPECT_GT(stopped, coasting);
    EXPECT_LE(stopped, 1.0f);
    Frames(10);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), stopped);
}

TEST_F(ScrollFixture, FastFlingIntoAClampedEndStopsExactlyThere) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->SetHorizontalNormalizedPosition(0.9f);
    // From 0.9 there are 160 pixels left, and at this speed one frame covers about 333, so the
    // very first step would overshoot the end.
    scroll->SetVelocity({-20000, 0});
    Frames(30);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollFixture, ValueChangedReportsEachRealMove) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    scroll->SetHorizontalNormalizedPosition(0.75f);
    Frames(3);
    // The repeated 0.5 moves nothing and is not reported, and neither are the resting frames.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0], 0.5f, 1e-4f);
    EXPECT_NEAR(changes[1], 0.75f, 1e-4f);
    BeginDragAt(1000);
    DragBy(-160);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.75f + 160 / TRAVEL, 1e-4f);
}

TEST_F(ScrollFixture, DraggingOverAButtonScrollsWithoutClickingAndATapStillClicks) {
    MakeButton("Level", content->gameObject(), {}, {200, 200});
    auto* level = content->gameObject().children().back()->GetComponent<RectTransform>();
    level->anchorMin = level->anchorMax = {0, 0.5f};
    level->SetAnchoredPosition({200, 0});  // screen x 760 while the view is at 0
    BeginDragAt(760);
    DragBy(-60);
    Release();
    // The button moves along under the finger, so it hears no exit until the release. The drag has
    // taken the click away, but the up still comes.
    EXPECT_THAT(log, ::testing::ElementsAre("Level:enter", "Level:down", "Level:up", "Level:exit"));
    EXPECT_LT(ContentLeft(), VIEW_LEFT);
    TakeLog();
    scroll->StopMovement();
    // The button has moved with the content, from 760 to 700, so its place is read again.
    float x = level->ScreenBounds().center().x;
    ui.events().PointerDown(0, {x, 540}, true);
    ui.events().PointerUp(0, {x, 540}, true);
    EXPECT_THAT(log, ::testing::Contains("Level:onClick"));
}

TEST_F(ScrollFixture, ContentOutsideTheViewCannotBeTouched) {
    MakeButton("Far", content->gameObject(), {}, {200, 200});
    auto* far = content->gameObject().children().back()->GetComponent<RectTransform>();
    far->anchorMin = far->anchorMax = {0, 0.5f};
    // The button spans 1360 to 1560 and so starts just where the view ends. It is inside the
    // content, and the view's mask has to keep the touch from it.
    far->SetAnchoredPosition({900, 0});  // screen x 1460, right of the view
    ui.events().PointerDown(0, {1460, 540}, true);
    ui.events().PointerUp(0, {1460, 540}, true);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace ui_test
