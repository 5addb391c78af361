#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// A clickable widget. Listeners run on a click while it is interactable (its own flag and every
// group above it). Feedback: a tint of the target graphic, or a scale of the object while pressed.
class Button : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Graphic* targetGraphic = nullptr;  // null: the first graphic of the object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;

    UiEvent<> onClick;

    bool IsInteractable() const;
    // Pressed: some pointer went down on it and is over it now.
    bool isPressed() const;
    bool isHovered() const { return !hovering_.empty(); }
    // Runs the listeners as a click does, when interactable (the keyboard's or the pad's press).
    void Press();
    // The keyboard focus is on it: it looks highlighted.
    void SetNavigationFocus(bool focused);
    bool hasNavigationFocus() const { return navigationFocus_; }

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class Look { Normal, Highlighted, Pressed, Disabled };
    Graphic* Target() const;
    void ApplyLook();

    std::set<int> hovering_;
    std::set<int> pressing_;
    Look look_ = Look::Normal;
    bool scaled_ = false;
    bool navigationFocus_ = false;
    Vector2 restScale_{1, 1};
};

}  // namespace engine
