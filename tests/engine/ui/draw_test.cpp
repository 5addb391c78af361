/*
 * Checks the draw commands built from a tree of widgets: order, bounds, colours, clips, texture
 * ranges and text sizes. The tests set up or change widgets and then ask for a new list, which
 * Draw, Order and Find give back as commands, names or one command. Most need no frame, since the
 * list is built on request from the current state; the last test runs frames to see the list reach
 * a painter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

class DrawTest : public UiFixture {
protected:
    std::vector<UiDrawCommand> Draw() {
        UiDrawList list;
        ui.BuildDrawList(list);
        return list.commands;
    }
    // Names of the drawn objects, with "[" and "]" for clip pushes and pops.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (auto& c : Draw()) {
            if (c.kind == UiDrawKind::PushClip)
                out.push_back("[");
            else if (c.kind == UiDrawKind::PopClip)
                out.push_back("]");
            else
                out.push_back(c.objectName);
        }
        return out;
    }
    // Returns a reference into the list it is given. With a temporary, as in Find(Draw(), ...),
    // that is valid only to the end of the expression, so tests that need the command longer copy
    // it.
    const UiDrawCommand& Find(const std::vector<UiDrawCommand>& list, const std::string& name) {
        for (auto& c : list)
            if (c.objectName == name) return c;
        ADD_FAILURE() << "no command for " << name;
        static UiDrawCommand none;
        return none;
    }
};

// Back and Top share order 5, so the tie falls to the order they were created in. A child follows
// its parent directly, ahead of the parent's next sibling.
TEST_F(DrawTest, CanvasesDrawBySortOrderThenTreeOrder) {
    GameObject& back = MakeCanvas("Back", 5);
    GameObject& low = MakeCanvas("Low", 1);
    GameObject& top = MakeCanvas("Top", 5);
    Image& panel = MakeImage("Panel", back, {}, {100, 100});
    MakeImage("PanelChild", panel.gameObject(), {}, {50, 50});
    MakeImage("Sibling", back, {}, {100, 100});
    MakeImage("LowImage", low, {}, {100, 100});
    MakeImage("TopImage", top, {}, {100, 100});
    EXPECT_THAT(Order(), ElementsAre("LowImage", "Panel", "PanelChild", "Sibling", "TopImage"));

    // Re-ordering siblings, hiding objects and disabling graphics all show in the list.
    panel.transform().SetAsLastSibling();
    MakeImage("Off", back, {}, {10, 10}).SetEnabled(false);
    low.SetActive(false);
    EXPECT_THAT(Order(), ElementsAre("Sibling", "Panel", "PanelChild", "TopImage"));
    top.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_THAT(Order(), ElementsAre("TopImage", "Sibling", "Panel", "PanelChild"));
}

TEST_F(DrawTest, GroupAlphaMultipliesDownTheTree) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeRect("Outer", canvas, {}, {100, 100});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = MakeRect("Inner", outer, {}, {100, 100});
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    Image& image = MakeImage("Image", inner, {}, {10, 10});
    image.color = {1, 0, 0, 0.8f};
    // The image's 0.8 times 0.5 and 0.5 from the two groups gives 0.2.
    EXPECT_NEAR(Find(Draw(), "Image").color.a, 0.2f, 1e-6f);

    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(Find(Draw(), "Image").color.a, 0.4f, 1e-6f);
    innerGroup.alpha = 0;
    EXPECT_TRUE(Draw().empty());
    innerGroup.alpha = 1;
    // ignoreParentGroups cuts off the parent's group only: a zero scale on Outer still collapses
    // Inner and its image.
    outer.transform().SetLocalScale({0, 0});
    EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawTest, MaskClipsItsChildrenToItsRectangle) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage("View", canvas, {}, {800, 200});
    view.gameObject().AddComponent<RectMask2D>();
    // View spans x 560 to 1360 and Item 1410 to 1510, wholly outside the mask. Item still gets a
    // command, because the cutting is left to the clip.
    MakeImage("Item", view.gameObject(), {500, 0}, {100, 100});
    // Inner spans x 460 to 660 and y 340 to 740, so its overlap with View is x 560 to 660, y 440
    // to 640.
    GameObject& inner = MakeRect("Inner", view.gameObject(), {-400, 0}, {200, 400});
    inner.AddComponent<RectMask2D>();
    MakeImage("Deep", inner, {}, {10, 10});
    MakeImage("After", canvas, {}, {10, 10});
    // View's own image comes before the push, so a mask does not clip the object it sits on.
    EXPECT_THAT(Order(), ElementsAre("View", "[", "Item", "[", "Deep", "]", "]", "After"));
    auto list = Draw();
    EXPECT_EQ(list[1].bounds, (UiRect{560, 440, 800, 200}));
    // The inner clip is the overlap of both.
    EXPECT_EQ(list[3].bounds, (UiRect{560, 440, 100, 200}));
}

TEST_F(DrawTest, FilledImageShowsOnlyItsFilledPart) {
    struct Case {
        const char* name;
        ImageFillMethod method;
        int origin;
        float amount;
        UiRect bounds;
        Vector2 uvMin, uvMax;
    };
    using F = ImageFillMethod;
    // The full bar is 200x100 at (860, 490). A quarter from the right keeps 50 units from 860 +
    // 150 = 1010 and the last quarter of the texture. V runs downwards, so the bottom half has v
    // from 0.5 to 1.
    const Case cases[] = {
        {"from the left", F::Horizontal, 0, 0.25f, {860, 490, 50, 100}, {0, 0}, {0.25f, 1}},
        {"from the right", F::Horizontal, 1, 0.25f, {1010, 490, 50, 100}, {0.75f, 0}, {1, 1}},
        {"from the bottom", F::Vertical, 0, 0.5f, {860, 540, 200, 50}, {0, 0.5f}, {1, 1}},
        {"from the top", F::Vertical, 1, 0.5f, {860, 490, 200, 50}, {0, 0}, {1, 0.5f}},
        {"radial is left to the painter", F::Radial360, 2, 0.3f, {860, 490, 200, 100}, {0, 0}, {1, 1}},
        {"over-full reads as full", F::Horizontal, 0, 7, {860, 490, 200, 100}, {0, 0}, {1, 1}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage("Bar", canvas, {}, {200, 100});
    bar.sprite = "hp_bar";
    bar.type = ImageType::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(c.amount);
        auto list = Draw();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, UiDrawKind::Image);
        EXPECT_EQ(list[0].bounds, c.bounds);
        EXPECT_EQ(list[0].uvMin, c.uvMin);
        EXPECT_EQ(list[0].uvMax, c.uvMax);
        EXPECT_EQ(list[0].fillAmount, std::min(c.amount, 1.0f));
    }
    // A NaN amount is stored as 0, and an empty bar gives no command.
    bar.SetFillAmount(std::nanf(""));
    EXPECT_EQ(bar.fillAmount(), 0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawTest, ImageCommandsCarrySpriteGreyLookAndTint) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Star", canvas, {});
    auto& image = *button.gameObject().GetComponent<Image>();
    image.sprite = "star";
    image.grey = true;
    image.color = {1, 0.5f, 1, 1};
    // Leaves the button held down, so its pressed tint applies: the image's green of 0.5 is
    // multiplied by the tint's.
    ui.events().PointerDown(0, {960, 540}, true);
    auto cmd = Find(Draw(), "Star");
    EXPECT_EQ(cmd.sprite, "star");
    EXPECT_TRUE(cmd.grey);
    EXPECT_NEAR(cmd.color.g, 0.5f * button.pressedColor.g, 1e-6f);
    image.sprite.clear();
    EXPECT_EQ(Find(Draw(), "Star").kind, UiDrawKind::Rect);
}

TEST_F(DrawTest, TextSizeFollowsTheCanvasScaleAndKeepsItsOutline) {
    // Half of the 1920x1080 reference makes the canvas scale 0.5. The label's own scale of 2
    // brings the font, the outline and the 400x100 box back to their set sizes, around the centre
    // (480, 270).
    ui.SetScreenSize({960, 540});
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& o = MakeRect("Label", canvas, {}, {400, 100});
    auto& text = o.AddComponent<Text>();
    text.text = "Level 12";
    text.fontSize = 48;
    text.color = {1, 1, 1, 1};
    text.outlineColor = {0.28f, 0.28f, 0.28f, 1};
    text.outlineWidth = 4;
    text.alignment = TextAnchor::MiddleLeft;
    o.transform().SetLocalScale({2, 2});
    auto cmd = Find(Draw(), "Label");
    EXPECT_EQ(cmd.kind, UiDrawKind::Text);
    EXPECT_EQ(cmd.text, "Level 12");
    EXPECT_FLOAT_EQ(cmd.fontSize, 48);  // half from the canvas, twice from the scale
    EXPECT_FLOAT_EQ(cmd.outlineWidth, 4);
    EXPECT_EQ(cmd.outlineColor, text.outlineColor);
    EXPECT_EQ(cmd.alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(cmd.bounds, (UiRect{280, 220, 400, 100}));
    // Texts do not catch the pointer unless asked to.
    EXPECT_EQ(ui.events().Raycast({480, 270}), nullptr);
}

class RecordingPainter : public IUiPainter {
public:
    void Paint(const UiDrawList& list) override {
        ++calls;
        names.clear();
        for (auto& c : list.commands) names.push_back(c.objectName);
    }
    int calls = 0;
    std::vector<std::string> names;
};

TEST_F(DrawTest, EachFrameHandsTheListToThePainter) {
    RecordingPainter painter;
    // The painter is a local and is gone before the fixture's ui is, so it has to be unset again
    // at the end of this body.
    ui.SetPainter(&painter);
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas, {}, {10, 10});
    rt.Frame(1.0f / 60);
    MakeImage("B", canvas, {}, {10, 10});
    rt.Frame(1.0f / 60);
    EXPECT_EQ(painter.calls, 2);
    EXPECT_THAT(painter.names, ElementsAre("A", "B"));
    ui.SetPainter(nullptr);
}

}  // namespace
}  // namespace ui_test
