/*
 * Turns pointer samples and key presses into handler calls on game objects. A sample is hit-tested
 * against the UI, UpdateHover works out which objects were left and entered, and then drag or
 * release handlers run on the targets that PointerDown captured. The state lives in pointers_, one
 * record per pointer id, and in focus_, the field being edited. Handlers may cancel pointers or
 * destroy objects, so captured targets are held as handles and records are looked up by id again
 * after handlers have run.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Calls `fn` on every enabled component of the object implementing H; true when there was one.
template <class H, class F>
bool Execute(GameObject* object, F&& fn) {
    if (!object || !object->activeInHierarchy()) return false;
    bool any = false;
    // Copied first: a handler may add or remove components.
    std::vector<Component*> components;
    for (auto& c : object->components()) components.push_back(c.get());
    // The handle outlives the object, so the loop can stop as soon as a handler has destroyed it.
    ObjectHandle alive = object->Handle();
    for (Component* c : components) {
        if (!alive.IsAlive()) break;
        auto* handler = dynamic_cast<H*>(c);
        if (!handler || !c->isActiveAndEnabled()) continue;
        any = true;
        fn(*handler);
    }
    return any;
}

template <class H>
bool Handles(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (auto& c : object->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `object` upwards with a handler of H.
template <class H>
GameObject* FindHandler(GameObject* object) {
    // Input bubbles up: a hit on a label inside a button finds the button when the label itself
    // has no enabled H. Objects that are inactive are passed over.
    for (GameObject* o = object; o; o = o->parent())
        if (Handles<H>(o)) return o;
    return nullptr;
}

bool Contains(const std::vector<ObjectHandle>& list, const ObjectHandle& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

}  // namespace

// The result is a snapshot. Handlers that cancel the pointer do not change the data that later
// handlers of the same delivery receive.
PointerEventData UiEventSystem::MakeData(int pointerId, const Pointer& p, Vector2 delta) {
    PointerEventData d;
    d.pointerId = pointerId;
    d.isTouch = p.isTouch;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.dragging = p.dragging;
    d.eventSystem = this;
    return d;
}

GameObject* UiEventSystem::Raycast(Vector2 position) {
    Graphic* g = ui_.Raycast(position);
    return g ? &g->gameObject() : nullptr;
}

// Compares the old chain of objects under the pointer with the new one and notifies the
// difference. Moving from [label, A, root] to [B, root] exits label and A, enters B and leaves
// root alone, since it is in both. A null hit gives an empty chain, which exits everything.
void UiEventSystem::UpdateHover(int pointerId, Pointer& p, GameObject* hit) {
    std::vector<ObjectHandle> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o->Handle());
    // The new chain is stored before any handler runs, so a nested update compares against it and
    // does not repeat these exits and enters. After MakeData, p is not touched again, because a
    // handler may erase it.
    std::vector<ObjectHandle> old = std::move(p.hovered);
    p.hovered = chain;
    PointerEventData data = MakeData(pointerId, p, {});
    // Exits before enters, each deepest first, so a finger sliding from one button to the next
    // releases the first before it presses the second.
    for (auto& h : old)
        if (!Contains(chain, h))
            Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    for (auto& h : chain)
        if (!Contains(old, h))
            Execute<IPointerEnterHandler>(h.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
}

void UiEventSystem::PointerMoved(int pointerId, Vector2 position, bool isTouch) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        // A touch that is not down does not exist: there is no hovering finger.
        if (isTouch) return;
        it = pointers_.emplace(pointerId, Pointer{}).first;
    }
    Pointer& p = it->second;
    p.isTouch = isTouch;
    // Taken before the stored position is overwritten, or it would be zero.
    Vector2 delta = position - p.position;
    p.position = position;
    UpdateHover(pointerId, p, Raycast(position));
    // Handlers may have cancelled this pointer, so it is looked up again after each delivery.
    it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;
    Pointer& q = it->second;
    // Distance is measured from the press point, not from the last sample, so slow movement adds
    // up. With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), which is
    // exactly 10 away.
    if (!q.dragging && q.dragTarget.IsAlive() && (q.position - q.pressPosition).Length() >= dragThreshold) {
        q.dragging = true;
        // Stays off until the next PointerDown, so bringing the pointer back to where it started
        // does not restore the click.
        q.eligibleForClick = false;
        PointerEventData data = MakeData(pointerId, q, delta);
        Execute<IBeginDragHandler>(q.dragTarget.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.dragging) return;
    // The sample that starts a drag gets here too, so OnBeginDrag is followed at once by a first
    // OnDrag with the same delta.
    PointerEventData data = MakeData(pointerId, it->second, delta);
    Execute<IDragHandler>(it->second.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiEventSystem::PointerDown(int pointerId, Vector2 position, bool isTouch) {
    // Creates the record when there is none: this is where a touch begins to exist, and a mouse
    // may press before it has ever moved.
    Pointer& existing = pointers_[pointerId];
    if (existing.pressed) return;  // a repeated down of a pointer already down
    // A player who touches or clicks is not steering by keys: the focus frame goes until the next key.
    ui_.navigation().HideFocus();
    existing.isTouch = isTouch;
    existing.position = position;
    GameObject* hit = Raycast(position);
    // Hover comes before the press, so a finger landing on a widget enters it before it presses
    // it.
    UpdateHover(pointerId, pointers_[pointerId], hit);

    // Fetched again because an enter or exit handler may have cancelled the pointer, which erases
    // the record behind the earlier reference.
    Pointer& p = pointers_[pointerId];
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = position;

    // Pressing anywhere but on the focused field ends its editing.
    if (InputField* field = focused()) {
        bool onField = false;
        // Walks up from the hit object, so pressing a child of the field, such as its text, still
        // counts as pressing the field.
        for (GameObject* o = hit; o; o = o->parent()) onField = onField || o == &field->gameObject();
        if (!onField) SetFocus(nullptr);
    }

    // The three searches are independent and may end on different objects: a click handler inside
    // a draggable parent takes the click while the parent takes the drag.
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    GameObject* dragTarget = FindHandler<IDragHandler>(hit);
    // Falls back to the click target, so an object that handles clicks but not downs can still be
    // told of the release.
    p.pressTarget = downTarget ? downTarget->Handle() : clickTarget ? clickTarget->Handle() : ObjectHandle{};
    p.clickTarget = clickTarget ? clickTarget->Handle() : ObjectHandle{};
    p.dragTarget = dragTarget ? dragTarget->Handle() : ObjectHandle{};

    PointerEventData data = MakeData(pointerId, p, {});
    // Copied out of the record, since the down handler may cancel the pointer and erase p before
    // the second call.
    ObjectHandle drag = p.dragTarget;
    Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    Execute<IInitializePotentialDragHandler>(
        drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Ends a press by sending up, then the click, then the end of the drag. The targets are copied and
// the record cleared first, so a handler that asks sees the pointer as released, and one that
// cancels it does not cause a second up.
void UiEventSystem::ReleaseCapture(int pointerId, Pointer& p, GameObject* hit, bool allowClick) {
    ObjectHandle pressTarget = p.pressTarget, clickTarget = p.clickTarget, dragTarget = p.dragTarget;
    // Compares click handlers, not hit objects: pressing a button's label and releasing on its
    // icon is still a click on the button.
    bool click = allowClick && p.eligibleForClick && clickTarget.IsAlive() &&
                 FindHandler<IPointerClickHandler>(hit) == clickTarget.Get();
    bool wasDragging = p.dragging;
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressTarget.Reset();
    p.clickTarget.Reset();
    p.dragTarget.Reset();
    PointerEventData data = MakeData(pointerId, p, {});
    // MakeData read the flag that was just cleared, so it is put back for handlers that need to
    // know a drag was under way.
    data.dragging = wasDragging;
    Execute<IPointerUpHandler>(pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (click)
        Execute<IPointerClickHandler>(clickTarget.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (wasDragging)
        Execute<IEndDragHandler>(dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void UiEventSystem::PointerUp(int pointerId, Vector2 position, bool isTouch) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;
    Pointer& p = it->second;
    p.isTouch = isTouch;
    p.position = position;
    GameObject* hit = Raycast(position);
    // Brings hover to the release position first, so a pointer that left the widget exits it
    // before the up arrives.
    UpdateHover(pointerId, p, hit);
    ReleaseCapture(pointerId, pointers_[pointerId], hit, true);
    if (isTouch) {
        // The finger is gone: whatever it was over is exited.
        UpdateHover(pointerId, pointers_[pointerId], nullptr);
        // A later touch with the same id starts from a fresh record. The mouse keeps its record
        // and goes on hovering.
        pointers_.erase(pointerId);
    }
}

void UiEventSystem::PointerCanceled(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // A null hit and allowClick false each rule out the click, but the up and the end of a drag
    // are still delivered.
    if (it->second.pressed) ReleaseCapture(pointerId, it->second, nullptr, false);
    UpdateHover(pointerId, pointers_[pointerId], nullptr);
    pointers_.erase(pointerId);
}

void UiEventSystem::CancelAllPointers() {
    std::vector<int> ids;
    // The ids are copied because PointerCanceled erases from the map being walked.
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) PointerCanceled(id);
}

void UiEventSystem::Refresh() {
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) {
        // Looked up afresh, as handlers run for an earlier id may have cancelled this one.
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        UpdateHover(id, it->second, Raycast(it->second.position));
    }
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The front is the deepest object hit, so this turns false once that object is destroyed, even
    // before the next Refresh.
    return it != pointers_.end() && !it->second.hovered.empty() && it->second.hovered.front().IsAlive();
}

bool UiEventSystem::IsPointerPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed;
}

InputField* UiEventSystem::focused() const {
    auto* field = dynamic_cast<InputField*>(focus_.Get());
    // Also asks the field itself, so one that has stopped editing on its own no longer counts,
    // even while focus_ still points at it.
    return field && field->isFocused() ? field : nullptr;
}

void UiEventSystem::SetFocus(InputField* field) {
    InputField* old = focused();
    if (old == field) return;
    // Cleared before Deactivate, so code run from there finds no focused field. The old field is
    // closed before the new one opens.
    focus_.Reset();
    if (old) old->Deactivate();
    if (field) {
        focus_ = field->SelfHandle();
        field->Activate();
    }
}

void UiEventSystem::TextInput(std::string_view utf8) {
    if (InputField* field = focused()) field->Append(utf8);
}

void UiEventSystem::KeyDown(UiKey key) {
    InputField* field = focused();
    if (!field) return;
    switch (key) {
        case UiKey::Backspace:
            field->Backspace();
            break;
        case UiKey::Enter:
            field->Submit();
            break;
        case UiKey::Escape:
            // Goes through SetFocus so that focus_ is cleared along with the field's own state.
            SetFocus(nullptr);
            break;
    }
}

}  // namespace engine
