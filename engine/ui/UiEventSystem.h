#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class UiSystem;
class InputField;
class Component;

enum class UiKey { Backspace, Enter, Escape };

// Routes raw pointer samples to widgets. The input layer calls it with virtual screen positions;
// the mouse uses MOUSE_POINTER_ID, each touch its finger id.
//
// A mouse hovers: moving over a widget enters it, moving off exits it, pressed or not. A touch only
// exists while the finger is down: going down enters, sliding off exits, sliding onto another widget
// enters that one, and lifting exits. Up goes to the widget that got the down; a click follows when
// the pointer is released over the widget it went down on and no drag started. Each pointer is
// independent of the others. What a pointer is over is decided by the topmost graphic that catches
// it, so a popup's backdrop keeps everything below it from input.
class UiEventSystem {
public:
    explicit UiEventSystem(UiSystem& ui) : ui_(ui) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Screen distance a pressed pointer must travel before a drag starts (and the click is off).
    float dragThreshold = 10.0f;

    void PointerMoved(int pointerId, Vector2 position, bool isTouch);
    void PointerDown(int pointerId, Vector2 position, bool isTouch);
    void PointerUp(int pointerId, Vector2 position, bool isTouch);
    // The system took the pointer away (the application lost focus): up and exit, never a click.
    void PointerCanceled(int pointerId);
    void CancelAllPointers();

    // Text typed while an input field has the focus, and its editing keys.
    void TextInput(std::string_view utf8);
    void KeyDown(UiKey key);
    void SetFocus(InputField* field);
    InputField* focused() const;

    // Re-checks what each present pointer is over, so a widget that moved, appeared or vanished
    // under a still pointer is entered or exited. Called at the start of every frame.
    void Refresh();

    // The object of the topmost graphic under the point, or null.
    GameObject* Raycast(Vector2 position);
    bool IsPointerOverUi(int pointerId) const;
    bool IsPointerPressed(int pointerId) const;

private:
    struct Pointer {
        bool isTouch = false;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position;
        Vector2 pressPosition;
        std::vector<ObjectHandle> hovered;  // from the hit object up to the root
        ObjectHandle pressTarget;
        ObjectHandle clickTarget;
        ObjectHandle dragTarget;
    };

    PointerEventData MakeData(int pointerId, const Pointer& p, Vector2 delta);
    void UpdateHover(int pointerId, Pointer& p, GameObject* hit);
    void ReleaseCapture(int pointerId, Pointer& p, GameObject* hit, bool allowClick);

    UiSystem& ui_;
    std::map<int, Pointer> pointers_;
    Handle<Component> focus_;
};

}  // namespace engine
