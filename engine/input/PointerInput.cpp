/*
 * Tracks the pressed pointers and turns their presses, moves and releases into events for the
 * targets the hit test names. Public calls open a FeedScope, which reports input from outside to
 * the observer once and keeps quiet about calls made in answer. The hit test and the listener may
 * call back in and change pointers_, so the methods work on copies and look a pointer up again by
 * id after calling out.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>

namespace engine {

const PointerInput::Pointer* PointerInput::Find(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerInput::Pointer* PointerInput::FindMutable(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void PointerInput::Send(PointerEventType type, const Pointer& p, PointerTarget target, Vector2 delta) {
    // Being over nothing is a null target, so callers can send Exit and Enter without checking.
    if (!target || !listener_) return;
    // Copied: the listener may press, release or refresh pointers, which moves the vector.
    PointerEvent event{type, p.id, target, p.position, p.pressPosition, delta};
    Listener listener = listener_;
    listener(event);
}

PointerInput::FeedScope::FeedScope(PointerInput& input, InputEvent::Kind kind, int id, Vector2 position)
    : input_(input) {
    // The depth is counted even without an observer. A Press from a device raises it from 0 to 1
    // and is reported; a Cancel its listener makes then starts at 1 and is not.
    if (input_.feedDepth_++ == 0 && input_.feedObserver_) input_.feedObserver_(InputEvent::Pointer(kind, id, position));
}

void PointerInput::Press(int id, Vector2 position) {
    // A second press of a pointer already down counts as a move, so the target the press began on
    // is kept.
    if (FindMutable(id)) {
        Move(id, position);
        return;
    }
    FeedScope fed(*this, InputEvent::Kind::PointerDown, id, position);
    Pointer p{id, position, position, Hit(position), nullptr, true};
    p.press = p.over;
    pointers_.push_back(p);
    // Sent from the local copy, so Down still follows when the listener ends the pointer during
    // Enter.
    Send(PointerEventType::Enter, p, p.over);
    Send(PointerEventType::Down, p, p.press);
}

void PointerInput::Move(int id, Vector2 position) {
    Pointer* found = FindMutable(id);
    if (!found) return;
    FeedScope fed(*this, InputEvent::Kind::PointerMove, id, position);
    Vector2 delta = position - found->position;
    found->position = position;
    PointerTarget now = Hit(position);
    // The hit test is outside code and may have changed the vector, so the earlier pointer cannot
    // be used further.
    found = FindMutable(id);
    if (!found) return;
    Pointer snapshot = *found;
    if (now != snapshot.over) {
        PointerTarget old = snapshot.over;
        // Stored before the events go out, so a Refresh made by the listener does not send the
        // same change again.
        found->over = now;
        snapshot.over = now;
        Send(PointerEventType::Exit, snapshot, old);
        Send(PointerEventType::Enter, snapshot, now);
    }
    // A pointer pressed at (10, 10) and moved to (13, 10) sends delta (3, 0) to the press target,
    // even after sliding off it.
    if (delta.x != 0 || delta.y != 0) Send(PointerEventType::Move, snapshot, snapshot.press, delta);
}

void PointerInput::End(int id, Vector2 position, bool cancelled) {
    Pointer* found = FindMutable(id);
    if (!found) return;
    // A cancel brings no position, so the last known one and its target are kept for Up and Exit.
    if (!cancelled) {
        found->position = position;
        found->over = Hit(position);
        found = FindMutable(id);
        if (!found) return;
    }
    Pointer p = *found;
    // Removed before any event is sent: listeners no longer find it pressed, and a Release or
    // Cancel they make for it does nothing.
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    Send(PointerEventType::Up, p, p.press);
    if (!cancelled && p.clickable && p.press && p.over == p.press) Send(PointerEventType::Click, p, p.press);
    Send(PointerEventType::Exit, p, p.over);
}

void PointerInput::Release(int id, Vector2 position) {
    if (!FindMutable(id)) return;
    FeedScope fed(*this, InputEvent::Kind::PointerUp, id, position);
    End(id, position, false);
}

void PointerInput::Cancel(int id) {
    if (!FindMutable(id)) return;
    FeedScope fed(*this, InputEvent::Kind::PointerCancel, id, {});
    End(id, {}, true);
}

// Takes the front one anew each time, since listeners may change the list during a Cancel.
void PointerInput::CancelAll() {
    while (!pointers_.empty()) Cancel(pointers_.front().id);
}

void PointerInput::Refresh() {
    FeedScope answer(*this);
    // Walks ids rather than the vector, as listeners may press or release pointers meanwhile;
    // those gone by their turn are skipped.
    std::vector<int> ids;
    for (auto& p : pointers_) ids.push_back(p.id);
    for (int id : ids) {
        Pointer* p = FindMutable(id);
        if (!p) continue;
        PointerTarget now = Hit(p->position);
        p = FindMutable(id);
        if (!p || now == p->over) continue;
        PointerTarget old = p->over;
        p->over = now;
        Pointer snapshot = *p;
        Send(PointerEventType::Exit, snapshot, old);
        Send(PointerEventType::Enter, snapshot, now);
    }
}

void PointerInput::CancelClick(int id) {
    // End reads this flag; Up and Exit are still sent.
    if (Pointer* p = FindMutable(id)) p->clickable = false;
}

void PointerInput::MouseMove(Vector2 position) {
    mousePosition_ = position;
    if (FindMutable(MOUSE_ID)) Move(MOUSE_ID, position);
}

void PointerInput::MouseButton(bool down, Vector2 position) {
    mousePosition_ = position;
    if (down)
        Press(MOUSE_ID, position);
    else
        Release(MOUSE_ID, position);
}

void PointerInput::MouseWheel(Vector2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    FeedScope answer(*this);
    // A temporary pointer that never enters pointers_, so scrolling works without a press and
    // leaves no state behind.
    Pointer p{MOUSE_ID, mousePosition_, mousePosition_, Hit(mousePosition_), nullptr, false};
    Send(PointerEventType::Scroll, p, p.over, delta);
}

PointerTarget PointerInput::hoverTarget() const {
    // Asks the hit test on each call, so the answer follows the current layout even if the mouse
    // rests.
    return Hit(mousePosition_);
}

}  // namespace engine
