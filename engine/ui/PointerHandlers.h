#pragma once

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class UiEventSystem;

// The pointer id the mouse uses; touches use their finger ids.
constexpr int MOUSE_POINTER_ID = -1;

// What a widget is told about a pointer. Positions are virtual screen pixels, origin top left.
struct PointerEventData {
    int pointerId = MOUSE_POINTER_ID;
    bool isTouch = false;
    Vector2 position;
    Vector2 delta;          // movement since the previous sample of this pointer
    Vector2 pressPosition;  // where it went down
    bool dragging = false;
    UiEventSystem* eventSystem = nullptr;
};

// Widgets implement the events they care about; a component may implement several.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// Told when a pointer goes down over it, before any drag starts (a scroll view stops coasting).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
