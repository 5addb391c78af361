/*
 * Builds widgets from JSON templates and checks that they work like ones made in code, and that a
 * bad field is reported with its place. Build parses a tree and instantiates it into the active
 * scene, collecting errors from both steps. The tests then look objects up by name and use them
 * through the same pointer calls, layout calls and getters as any other widget.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

class UiTemplateTest : public UiFixture {
protected:
    UiTemplateTest() : resources(std::filesystem::temp_directory_path()), loader(resources, registry) {
        // Has to come before the first Parse, since the loader looks up the component types named
        // in a template in this registry.
        RegisterUiComponents(registry);
    }
    GameObject* Build(const nlohmann::json& tree, std::vector<TemplateError>& errors) {
        TemplateResult parsed = loader.Parse(tree, "Screen.json");
        errors = parsed.errors;
        // Returns null when the tree was refused, with the reasons left in errors. A tree that
        // parses can still add errors while it is instantiated, so callers check both.
        if (!parsed) return nullptr;
        return &parsed.value->Instantiate(rt, rt.activeScene(), nullptr, nullptr, errors);
    }
    // The order matters: members are initialised as they are declared, whatever the initialiser
    // list says, and the loader is built from the two above it.
    ComponentRegistry registry;
    Resources resources;
    TemplateLoader loader;
};

TEST_F(UiTemplateTest, ScreenBuiltFromATemplateLaysOutAndTakesInput) {
    // References between widgets are written as object names: targetGraphic names "Label" and
    // content names "Content". They can be resolved only once the children exist, and the checks
    // below confirm that both are set.
    auto tree = nlohmann::json::parse(R"({
      "name": "Screen",
      "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 3}}],
      "children": [
        {"name": "Play", "transform": {"position": [0, -300]},
         "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}},
                        {"type": "Image", "fields": {"sprite": "button_green", "color": [1, 1, 1, 1]}},
                        {"type": "Button", "fields": {"transition": "Scale", "targetGraphic": "Label",
                                                      "pressedScale": 0.9}}],
         "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "PLAY", "fontSize": 64, "alignment": "MiddleCenter",
                                        "outlineColor": [0, 0.3, 0, 1], "outlineWidth": 3}}]}]},
        {"name": "Map",
         "components": [{"type": "RectTransform", "fields": {"sizeDelta": [800, 200]}},
                        {"type": "RectMask2D"},
                        {"type": "ScrollRect", "fields": {"content": "Content", "movementType": "Clamped"}}],
         "children": [{"name": "Content", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]}},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [150, 150], "spacing": [50, 0],
                                                   "padding": {"left": 25, "right": 25},
                                                   "constraint": "FixedRowCount", "constraintCount": 1}},
            {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
           "children": [{"name": "L1", "components": [{"type": "RectTransform"}]},
                        {"name": "L2", "components": [{"type": "RectTransform"}]},
                        {"name": "L3", "components": [{"type": "RectTransform"}]},
                        {"name": "L4", "components": [{"type": "RectTransform"}]},
                        {"name": "L5", "components": [{"type": "RectTransform"}]}]}]},
        {"name": "Code", "components": [
            {"type": "RectTransform"}, {"type": "InputField", "fields": {"characterLimit": 4, "text": "123456"}}]}
      ]})");
    std::vector<TemplateError> errors;
    GameObject* screen = Build(tree, errors);
    ASSERT_NE(screen, nullptr);
    // The message reads errors[0] only when the assertion fails, and then there is at least one
    // error.
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();

    auto* play = screen->FindChild("Play")->GetComponent<Button>();
    ASSERT_NE(play->targetGraphic, nullptr);
    EXPECT_EQ(play->targetGraphic->gameObject().name(), "Label");
    play->onClick.AddListener([this] { log.push_back("play"); });
    // Play is at (0, -300) from the middle of a 1920 by 1080 screen. Canvas y points up and screen
    // y down, so the point is 960, 540 + 300 = 840.
    ui.events().PointerDown(0, {960, 840}, true);
    EXPECT_FLOAT_EQ(play->transform().localScale().x, 0.9f);
    ui.events().PointerUp(0, {960, 840}, true);
    // Nothing but the listener added above writes to the log here; this button did not come from
    // the fixture's MakeButton.
    EXPECT_EQ(log, std::vector<std::string>{"play"});

    auto* scroll = screen->FindChild("Map")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll->content, nullptr);
    // No frame has run yet, so the grid and the size fitter are made to work now, before the width
    // is read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll->content);
    // Left padding, five cells, the four gaps between them and right padding: 25 + 750 + 200 + 25
    // = 1000.
    EXPECT_EQ(scroll->content->size().x, 25 + 5 * 150 + 4 * 50 + 25);
    // The content is 200 wider than the 800 wide view, so there is something to scroll, and
    // Clamped cuts 2 down to 1.
    scroll->SetHorizontalNormalizedPosition(2);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 1);

    // The character limit holds for text set by a template too, so "123456" loses its last two
    // characters.
    EXPECT_EQ(screen->FindChild("Code")->GetComponent<InputField>()->text(), "1234");
}

TEST_F(UiTemplateTest, BadWidgetFieldIsReportedWithItsObjectAndField) {
    auto tree = nlohmann::json::parse(R"({
      "name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                    {"type": "Text", "fields": {"alignment": "Sideways"}}]}]})");
    std::vector<TemplateError> errors;
    // The returned object is of no interest here, only the errors.
    Build(tree, errors);
    ASSERT_FALSE(errors.empty());
    // Looks for the name inside the path and the field, so text around either may change without
    // breaking the test.
    EXPECT_NE(errors[0].objectPath.find("Label"), std::string::npos);
    EXPECT_NE(errors[0].field.find("alignment"), std::string::npos);
}

}  // namespace
}  // namespace ui_test
