#pragma once

#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Math.h"

namespace engine {

// Whatever the hit test answers for a screen point (a widget, a button); null is "nothing".
using PointerTarget = const void*;

enum class PointerEventType {
    Enter,   // a pressed pointer came onto the target (touch began on it, or slid onto it)
    Exit,    // a pressed pointer left it (slid off, or was released or cancelled)
    Down,    // the press began on the target
    Up,      // the press that began on the target ended (wherever the pointer is)
    Click,   // ... and ended over the same target
    Move,    // a pressed pointer moved; sent to the target the press began on
    Scroll,  // the mouse wheel turned over the target (delta in wheel steps; y > 0 is away from the user)
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Enter;
    int pointerId = 0;  // PointerInput::MOUSE_ID or a finger number from 0
    PointerTarget target = nullptr;
    Vector2 position;  // virtual screen pixels, origin top left, y down
    Vector2 pressPosition;
    Vector2 delta;  // since the previous position (Move), or the wheel's turn (Scroll)
};

// Pointers with a phone's semantics, for the mouse and for each finger alike: only a pressed
// pointer touches anything. Hovering is not touching, a pointer sliding off a target exits it and
// one sliding onto another enters that, and a release exits. The widget layer supplies the hit test
// and routes the events; until then any callback works.
//
// On a release the order is Up (to the press target), Click (when released over it), then Exit.
class PointerInput {
public:
    static constexpr int MOUSE_ID = -1;
    using HitTest = std::function<PointerTarget(Vector2 position)>;
    using Listener = std::function<void(const PointerEvent&)>;

    void SetHitTest(HitTest hitTest) { hitTest_ = std::move(hitTest); }
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    void Press(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Release(int id, Vector2 position);
    // The system took the pointer away (the application was paused): Up and Exit, never Click.
    void Cancel(int id);
    void CancelAll();
    // Asks the hit test again for every pressed pointer, so a popup opening under a still finger
    // takes it off the button beneath. Done at the start of each frame.
    void Refresh();
    // The press may no longer click (a scroll view took it over as a drag).
    void CancelClick(int id);

    // The mouse: moving with no button held only tracks the hover target (no events).
    void MouseMove(Vector2 position);
    void MouseButton(bool down, Vector2 position);
    // Sent to what the mouse is over, pressed or not: a wheel is not a touch.
    void MouseWheel(Vector2 delta);
    Vector2 mousePosition() const { return mousePosition_; }
    PointerTarget hoverTarget() const;

    struct Pointer {
        int id = 0;
        Vector2 position;
        Vector2 pressPosition;
        PointerTarget over = nullptr;   // what the pointer is on now
        PointerTarget press = nullptr;  // what the press began on
        bool clickable = true;
    };
    const std::vector<Pointer>& pressed() const { return pointers_; }
    const Pointer* Find(int id) const;

    // Told of each press, move of a pressed pointer, release and cancel fed here from outside (a
    // device, a replay), as a recording keeps them; not of the calls listeners make in answer, nor of
    // the mouse's hover.
    using FeedObserver = std::function<void(const InputEvent&)>;
    void SetFeedObserver(FeedObserver observer) { feedObserver_ = std::move(observer); }

private:
    // Marks a call from outside: only the outermost one is fed input, the rest are answers to it.
    // Without an event the call feeds nothing, and what listeners do meanwhile is no input either.
    class FeedScope {
    public:
        explicit FeedScope(PointerInput& input) : input_(input) { ++input_.feedDepth_; }
        FeedScope(PointerInput& input, InputEvent::Kind kind, int id, Vector2 position);
        ~FeedScope() { --input_.feedDepth_; }
        FeedScope(const FeedScope&) = delete;
        FeedScope& operator=(const FeedScope&) = delete;

    private:
        PointerInput& input_;
    };

    Pointer* FindMutable(int id);
    PointerTarget Hit(Vector2 p) const { return hitTest_ ? hitTest_(p) : nullptr; }
    void Send(PointerEventType type, const Pointer& p, PointerTarget target, Vector2 delta = {});
    void End(int id, Vector2 position, bool cancelled);

    HitTest hitTest_;
    Listener listener_;
    std::vector<Pointer> pointers_;
    Vector2 mousePosition_;
    FeedObserver feedObserver_;
    int feedDepth_ = 0;
};

}  // namespace engine
