/*
 * Tracks which pointers hover over and press a button, and derives one look from that, from
 * interactability and from navigation focus. The handlers only update this state and then call
 * ApplyLook, which shows the look as a tint or a scale. Clicks go through Press, which does not
 * consult the tracked pointers.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && ResolveGroups(gameObject()).interactable;
}

// The same pointer must be both down and over the button, so dragging off drops the pressed look
// and dragging back restores it.
bool Button::isPressed() const {
    for (int id : pressing_)
        if (hovering_.count(id)) return true;
    return false;
}

Graphic* Button::Target() const {
    return targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>();
}

void Button::OnPointerEnter(const PointerEventData& data) {
    hovering_.insert(data.pointerId);
    ApplyLook();
}

void Button::OnPointerExit(const PointerEventData& data) {
    hovering_.erase(data.pointerId);
    ApplyLook();
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable()) pressing_.insert(data.pointerId);
    ApplyLook();
}

void Button::OnPointerUp(const PointerEventData& data) {
    pressing_.erase(data.pointerId);
    ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::SetNavigationFocus(bool focused) {
    navigationFocus_ = focused;
    ApplyLook();
}

// Forgetting the pointers also lets ApplyLook undo a pressed scale; navigation focus is kept.
void Button::OnDisable() {
    hovering_.clear();
    pressing_.clear();
    ApplyLook();
}

// Catches changes that arrive without a pointer event, such as a group turning non-interactable.
void Button::LateUpdate() {
    ApplyLook();
}

void Button::ApplyLook() {
    // The first match wins, so disabled hides a press and a press hides hover or focus.
    Look look = !IsInteractable()                  ? Look::Disabled
                : isPressed()                      ? Look::Pressed
                : isHovered() || navigationFocus_ ? Look::Highlighted
                                                   : Look::Normal;
    look_ = look;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = Target()) {
            switch (look) {
                case Look::Normal:
                    g->SetTint(normalColor);
                    break;
                case Look::Highlighted:
                    g->SetTint(highlightedColor);
                    break;
                case Look::Pressed:
                    g->SetTint(pressedColor);
                    break;
                case Look::Disabled:
                    g->SetTint(disabledColor);
                    break;
            }
        }
    }
    bool wantScaled = transition == Transition::Scale && look == Look::Pressed;
    // The rest scale is saved only on entering the press; without scaled_, repeated calls at a
    // pressedScale of 0.9 would shrink to 0.81 and further.
    if (wantScaled && !scaled_) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!wantScaled && scaled_) {
        transform().SetLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace engine
