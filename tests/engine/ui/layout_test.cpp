/*
 * Checks where widgets end up on screen and how grids and size fitters arrange and size them.
 * Rectangles are set with anchors, a pivot and y pointing up, while the expected screen rectangles
 * start at the top left with y down, so the figures include that flip. ScreenBounds is read
 * straight after a change, but the grid and fitter tests force a rebuild or run a frame before
 * they read sizes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Compares side by side with a small tolerance, since scaling and turning leave rounding errors in
// the floats.
void ExpectRect(const UiRect& actual, const UiRect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRectangleOnScreen) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect screen;  // origin top left, y down
    };
    // For the bottom left corner, the lower edge is 20 above the screen's: y = 1080 - 20 - 50 =
    // 1010. When stretched, sizeDelta is added to the span between the anchors: 1920 - 100 = 1820
    // wide.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1010, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 20, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60}, {50, 30, 1820, 1020}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 0, 1920, 120}},
        {"pivot at its bottom right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {200, 100},
         {760, 440, 200, 100}},
        {"moved up and right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 300},
         {200, 100},
         {960, 190, 200, 100}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = MakeRect(c.name, canvas, {}, {}).GetComponent<RectTransform>()[0];
        r.Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRect(r.ScreenBounds(), c.screen);
    }
}

TEST_F(LayoutTest, NestedRectanglesAnchorToTheirParentAndScaleWithIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& panel = *MakeRect("Panel", canvas, {}, {}).GetComponent<RectTransform>();
    panel.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60});
    auto& corner = *MakeRect("Corner", panel.gameObject(), {}, {}).GetComponent<RectTransform>();
    corner.Set({0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    ExpectRect(corner.ScreenBounds(), {60, 40, 50, 50});

    // A popup panel growing from its centre takes its children with it.
    panel.transform().SetLocalScale({0.5f, 0.5f});
    // The panel shrinks about its pivot, the centre (960, 540): x = 960 - 910 / 2 = 505. The
    // child's offset of 10 halves as well, so it lands at 505 + 5 = 510.
    ExpectRect(panel.ScreenBounds(), {505, 285, 910, 510});
    ExpectRect(corner.ScreenBounds(), {510, 290, 25, 25});
}

TEST_F(LayoutTest, TurnedWidgetIsHitInsideItsTurnedShapeOnly) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage("Bar", canvas, {}, {400, 40});
    bar.transform().SetLocalRotation(90);
    ExpectRect(bar.rectTransform()->ScreenBounds(), {940, 340, 40, 400});
    // (960, 360) lies only in the turned bar and (1100, 540) only in the unturned one, so both
    // checks would fail if the hit test ignored the rotation.
    EXPECT_EQ(ui.events().Raycast({960, 360}), &bar.gameObject());
    EXPECT_EQ(ui.events().Raycast({1100, 540}), nullptr);
    UiDrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NEAR(list.commands[0].rotation, 90, 1e-3f);
    // The top edge of the bar now runs up the screen on its left side.
    EXPECT_NEAR(list.commands[0].corners[0].x, 940, 1e-3f);
    // Corner 0 is the bar's own top left, at (-200, 20) from its centre with y up. Turned 90
    // degrees anticlockwise it is at (-20, -200), which on screen is (940, 740).
    EXPECT_NEAR(list.commands[0].corners[0].y, 740, 1e-3f);
}

TEST_F(LayoutTest, CanvasScalesFromTheReferenceScreen) {
    struct Case {
        const char* name;
        Vector2 screen;
        float match;
        UiRect centred;  // a 300x150 widget at anchored (300, 0)
        float barWidth;  // a bar stretched across the canvas
    };
    // The scale is the screen over 1920x1080, taken by height at match 1 and by width at match 0.
    // The last case has 2400 / 1920 = 1.25: the centre is at x = 1200 + 300 * 1.25 = 1575, and
    // less half of 375 that gives 1387.5. In the first case both ratios are equal, so the match
    // makes no difference.
    const Case cases[] = {
        {"same shape, smaller", {1280, 720}, 0.5f, {740, 310, 200, 100}, 1280},
        {"wider, matching height", {2400, 1080}, 1, {1350, 465, 300, 150}, 2400},
        {"wider, matching width", {2400, 1080}, 0, {1387.5f, 446.25f, 375, 187.5f}, 2400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.SetScreenSize(c.screen);
        GameObject& canvas = MakeCanvas(c.name);
        canvas.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
        auto& w = *MakeRect("W", canvas, {300, 0}, {300, 150}).GetComponent<RectTransform>();
        auto& bar = *MakeRect("Bar", canvas, {}, {}).GetComponent<RectTransform>();
        bar.Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});
        ExpectRect(w.ScreenBounds(), c.centred);
        EXPECT_NEAR(bar.ScreenBounds().width, c.barWidth, 1e-2f);
        canvas.SetActive(false);
    }
}

class GridFixture : public UiFixture {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& o = MakeRect("Content", canvas, {}, {10, 10});
        content = o.GetComponent<RectTransform>();
        // Anchor and pivot at the top left keep that corner at screen (0, 0) when the fitter
        // changes the size, so the cells' screen positions equal their offsets in the content.
        content->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});
        grid = &o.AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        grid->padding = {5, 5, 8, 8};
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 2;
        fitter = &o.AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    RectTransform* AddCell(const std::string& name) {
        return MakeRect(name, content->gameObject(), {}, {1, 1}).GetComponent<RectTransform>();
    }
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

TEST_F(GridFixture, ForcedRebuildSizesTheContentAndPlacesTheCellsAtOnce) {
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(AddCell("Cell" + std::to_string(i)));
    RectTransform* hidden = AddCell("Hidden");
    hidden->gameObject().SetActive(false);
    // A position no cell would get, to show that the grid neither counts nor moves an inactive
    // child.
    hidden->SetAnchoredPosition({777, 777});

    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Two rows of three columns: 5 + 3 * 100 + 2 * 10 + 5 wide, 8 + 2 * 50 + 20 + 8 high.
    EXPECT_EQ(content->size(), (Vector2{330, 136}));
    ExpectRect(cells[0]->ScreenBounds(), {5, 8, 100, 50});
    ExpectRect(cells[2]->ScreenBounds(), {225, 8, 100, 50});
    // Rows are filled first: cell 4 is in row 1, column 1, at x = 5 + 110 and y = 8 + 70.
    ExpectRect(cells[4]->ScreenBounds(), {115, 78, 100, 50});
    EXPECT_EQ(hidden->anchoredPosition(), (Vector2{777, 777}));

    AddCell("Cell5");
    AddCell("Cell6");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Seven cells in two rows need four columns: 5 + 4 * 100 + 3 * 10 + 5 = 440.
    EXPECT_EQ(content->size().x, 440);

    // Filling columns first puts the second cell under the first.
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    ExpectRect(cells[1]->ScreenBounds(), {5, 78, 100, 50});
}

TEST_F(GridFixture, SwitchedOffFitterLeavesTheSizeAndTheFrameLoopAppliesLayoutToo) {
    for (int i = 0; i < 3; ++i) AddCell("Cell" + std::to_string(i));
    fitter->SetEnabled(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    EXPECT_EQ(content->size(), (Vector2{10, 10}));
    fitter->SetEnabled(true);
    // No forced rebuild here: the frame does the layout. Three cells in two rows take two columns,
    // 5 + 200 + 10 + 5 = 220 wide.
    rt.Frame(1.0f / 60);
    EXPECT_EQ(content->size(), (Vector2{220, 136}));
}

TEST_F(GridFixture, AlignmentCentresTheBlockOfCellsInAFixedRectangle) {
    fitter->SetEnabled(false);
    content->sizeDelta = {500, 300};
    grid->padding = {};
    grid->spacing = {};
    grid->cellSize = {100, 100};
    // constraintCount is still 2 from SetUp, so the block is 200x100 and starts at x = (500 - 200)
    // / 2 = 150, y = (300 - 100) / 2 = 100.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* first = AddCell("A");
    RectTransform* second = AddCell("B");
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    ExpectRect(first->ScreenBounds(), {150, 100, 100, 100});
    ExpectRect(second->ScreenBounds(), {250, 100, 100, 100});
}

TEST_F(GridFixture, FlexibleGridWrapsToItsWidth) {
    // The width has to stay as set, since it decides how many columns fit; only the height follows
    // the cells.
    fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    content->sizeDelta = {340, 10};
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    for (int i = 0; i < 7; ++i) AddCell("Cell" + std::to_string(i));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // 3 columns fit in 340 (5 + 100 + 10 + 100 + 10 + 100 + 5 = 330), so 3 rows.
    EXPECT_EQ(content->size().y, 8 + 3 * 50 + 2 * 20 + 8);
}

TEST_F(LayoutTest, SizeFitterOnATextTakesItsMeasuredSize) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& o = MakeRect("Label", canvas, {}, {10, 10});
    auto& text = o.AddComponent<Text>();
    text.text = "Hello";
    text.fontSize = 40;
    auto& fitter = o.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*o.GetComponent<RectTransform>());
    float estimated = o.GetComponent<RectTransform>()->size().x;
    EXPECT_GT(estimated, 0);

    // Makes the size exact: 11 characters * 40 = 440 wide. The height stays 10 because only the
    // horizontal fit was set.
    Text::SetMeasurer([](std::string_view s, float size) {
        return Vector2{static_cast<float>(s.size()) * size, size};
    });
    text.text = "Hello there";
    LayoutRebuilder::ForceRebuildLayoutImmediate(*o.GetComponent<RectTransform>());
    EXPECT_EQ(o.GetComponent<RectTransform>()->size(), (Vector2{440, 10}));
    // The measurer is static and would otherwise stay in force for later tests in the same
    // process.
    Text::SetMeasurer({});
}

}  // namespace
}  // namespace ui_test
