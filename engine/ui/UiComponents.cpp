/*
 * Describes the widget components to the registry: each type gets a name, and its members get keys
 * together with the way to set them. Plain values go in by member pointer, enums with a table of
 * names, links to other components by Ref, a nested struct by Record, and values that must pass
 * through a setter by a Custom function. No widget is created here. The strings are what templates
 * refer to, so changing one breaks those that use it.
 */
#include "engine/ui/UiComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigationScope.h"

namespace engine {

namespace {

// Shared by Text's alignment and the grid's childAlignment, so both accept the same nine names.
// The table is built on the first call and stays alive, which lets callers hold the reference.
const std::vector<std::pair<std::string, TextAnchor>>& AnchorNames() {
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return names;
}

// Adds the entries common to Image and Text and returns the list it was given, so the caller goes
// on chaining the type's own fields.
template <class G>
FieldList<G>& GraphicFields(FieldList<G>& fields) {
    // Members of the base are named through the derived type, as the field lists are per type.
    return fields.Field("color", static_cast<Color G::*>(&Graphic::color))
        .Field("raycastTarget", static_cast<bool G::*>(&Graphic::raycastTarget));
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    // The anchored position has no key here: it is the object's local position and not a member of
    // RectTransform.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);

    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);

    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    GraphicFields(registry.Register<Image>("Image"))
        .Field("sprite", &Image::sprite)
        .Enum("type", &Image::type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
        .Enum("fillMethod", &Image::fillMethod,
              {{"Horizontal", ImageFillMethod::Horizontal},
               {"Vertical", ImageFillMethod::Vertical},
               {"Radial360", ImageFillMethod::Radial360}})
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("grey", &Image::grey)
        .Custom("fillAmount", [](Image& image, const nlohmann::json& value, std::string& error) {
            // The number is read into a local first, so a value that cannot be read leaves the
            // image as it was. A good one goes through SetFillAmount instead of straight into a
            // member.
            float amount = 0;
            if (!ReadValue(value, amount, error)) return false;
            image.SetFillAmount(amount);
            return true;
        });

    // Text's constructor turns raycastTarget off, so a label stays that way unless its template
    // sets the key.
    GraphicFields(registry.Register<Text>("Text"))
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Enum("alignment", &Text::alignment, AnchorNames())
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);

    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Enum("transition", &Button::transition,
              {{"None", Button::Transition::None},
               {"ColorTint", Button::Transition::ColorTint},
               {"Scale", Button::Transition::Scale}})
        .Ref("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedScale", &Button::pressedScale);

    registry.Register<UiNavigationScope>("UiNavigationScope").Ref("firstSelected", &UiNavigationScope::firstSelected);

    // Without a viewport key the object's own rectangle is the view. Scrolling is horizontal by
    // default, so a purely vertical list has to set both flags. onValueChanged has no key;
    // listeners are attached in code.
    registry.Register<ScrollRect>("ScrollRect")
        .Ref("content", &ScrollRect::content)
        .Ref("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType,
              {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
               {"Elastic", ScrollRect::MovementType::Elastic},
               {"Clamped", ScrollRect::MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);

    registry.Register<InputField>("InputField")
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Ref("textComponent", &InputField::textComponent)
        .Ref("placeholder", &InputField::placeholder)
        .Custom("text", [](InputField& field, const nlohmann::json& value, std::string& error) {
            // As with fillAmount, the field is changed only if the read succeeds, and then through
            // SetTextWithoutNotify.
            std::string text;
            if (!ReadValue(value, text, error)) return false;
            field.SetTextWithoutNotify(text);
            return true;
        });

    // It offers no keys, but the name must still be registered for a template to use the
    // component.
    registry.Register<RectMask2D>("RectMask2D");

    // The padding struct gets a field list of its own, which must be complete before it is moved
    // into Record below; offset is not to be used after that.
    FieldList<RectOffset> offset;
    offset.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Record("padding", &GridLayoutGroup::padding, std::move(offset))
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Enum("startAxis", &GridLayoutGroup::startAxis,
              {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
               {"Vertical", GridLayoutGroup::Axis::Vertical}})
        .Enum("childAlignment", &GridLayoutGroup::childAlignment, AnchorNames())
        .Enum("constraint", &GridLayoutGroup::constraint,
              {{"Flexible", GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);

    using Fit = ContentSizeFitter::FitMode;
    // Both fits take the same table, so it is passed without a move: the second Enum call still
    // needs its contents.
    std::vector<std::pair<std::string, Fit>> fits = {{"Unconstrained", Fit::Unconstrained},
                                                     {"PreferredSize", Fit::PreferredSize}};
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, fits)
        .Enum("verticalFit", &ContentSizeFitter::verticalFit, fits);
}

}  // namespace engine
