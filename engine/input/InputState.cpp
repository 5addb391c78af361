/*
 * Turns raw key, pad and directly held input into logical controls that are down or up. A change
 * is first written to the raw state; unless the interceptor takes a key or button press, Recompute
 * then works out the controls through BindingHeld, records their edges and tells the feed observer
 * and the listeners. Intercepted and LetGo keep taken_, the shared list of bindings that are
 * physically down but drive nothing. Edges and typed text gather until EndFrame, so code that
 * reads them has to run before it.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Two thresholds keep a stick that trembles around one value from pressing and releasing over and
// over.
constexpr float AXIS_PRESS = 0.5f;
constexpr float AXIS_RELEASE = 0.35f;
}  // namespace

// A key that stays down across the change counts under the new mapping at once: if it now belongs
// to another control, that control gets a press edge and the old one a release.
void InputState::SetMapping(ControlMapping mapping) {
    mapping_ = std::move(mapping);
    Recompute(std::nullopt);
}

void InputState::KeyDown(Key key, bool repeat) {
    if (key == Key::Count) return;
    // The system's auto-repeat and a second down for a key already down are not presses.
    if (repeat || keys_[Index(key)].down) return;
    // The raw state is set even for a press the interceptor takes, so a later repeat or second
    // down is still recognized and KeyUp still finds the key down.
    keys_[Index(key)].Set(true);
    if (Intercepted(InputBinding::Of(key))) {
        // Nothing that reads keys directly (menu focus) sees the captured press either.
        keys_[Index(key)].pressed = false;
        if (takenKeyObserver_) takenKeyObserver_(key, true);
        return;
    }
    Recompute(ControlDevice::Keys);
}

void InputState::KeyUp(Key key) {
    if (key == Key::Count || !keys_[Index(key)].down) return;
    // The raw state goes up before Recompute looks at it, so the control is released in the same
    // call.
    keys_[Index(key)].Set(false);
    const InputBinding binding = InputBinding::Of(key);
    if (std::find(taken_.begin(), taken_.end(), binding) != taken_.end()) {
        // The entry must leave taken_ with the release; otherwise BindingHeld would go on
        // answering false and the key's next press would drive nothing.
        LetGo(binding);
        if (takenKeyObserver_) takenKeyObserver_(key, false);
    }
    Recompute(ControlDevice::Keys);
}

// Null for a pad that has fed nothing and was not connected. The pointer goes stale when
// padStates_ grows or shrinks.
InputState::PadState* InputState::FindPad(int pad) {
    for (auto& p : padStates_)
        if (p.id == pad) return &p;
    return nullptr;
}

// Creates the state on first use, so a button or axis counts even when it arrives before
// PadConnected. It does not add the pad to pads_, which PadConnected alone fills.
InputState::PadState& InputState::EnsurePad(int pad) {
    if (auto* p = FindPad(pad)) return *p;
    padStates_.push_back(PadState{pad, {}, {}, {}});
    return padStates_.back();
}

// Connecting an id that is already listed only replaces its name; what the pad holds stays as it
// is.
void InputState::PadConnected(int pad, std::string name) {
    EnsurePad(pad);
    for (auto& p : pads_)
        if (p.id == pad) {
            p.name = std::move(name);
            return;
        }
    pads_.push_back({pad, std::move(name)});
}

void InputState::PadDisconnected(int pad) {
    if (auto* p = FindPad(pad)) {
        // What the pad held leaves taken_ here, as no release will come from it any more.
        for (std::size_t b = 0; b < p->buttons.size(); ++b)
            if (p->buttons[b]) LetGo(InputBinding::Of(static_cast<PadButton>(b)));
        // Undoes the packing of axisHeld: slot 5 is axis 5 / 2 = 2 (RightX), and as 5 % 2 is 1,
        // its positive direction.
        for (std::size_t h = 0; h < p->axisHeld.size(); ++h)
            if (p->axisHeld[h]) LetGo(InputBinding::Of(static_cast<PadAxis>(h / 2), h % 2 ? 1 : -1));
    }
    // The state has to be gone before Recompute, which would otherwise still find the pad's
    // buttons held.
    std::erase_if(padStates_, [&](const PadState& p) { return p.id == pad; });
    std::erase_if(pads_, [&](const Pad& p) { return p.id == pad; });
    Recompute(ControlDevice::Pad);
}

void InputState::PadButtonDown(int pad, PadButton button) {
    if (button == PadButton::Count) return;
    auto& p = EnsurePad(pad);
    if (p.buttons[Index(button)]) return;
    // Set before the interceptor is asked; a taken press stays recorded as down and is muted
    // through taken_ instead.
    p.buttons[Index(button)] = true;
    if (Intercepted(InputBinding::Of(button))) return;
    Recompute(ControlDevice::Pad);
}

void InputState::PadButtonUp(int pad, PadButton button) {
    if (button == PadButton::Count) return;
    auto* p = FindPad(pad);
    if (!p || !p->buttons[Index(button)]) return;
    p->buttons[Index(button)] = false;
    LetGo(InputBinding::Of(button));
    Recompute(ControlDevice::Pad);
}

// Treats an axis as two buttons, one for each direction, and updates both on each move: a stick
// thrown from -1 to 1 in one call lets go of the negative side and presses the positive one.
void InputState::PadAxisMoved(int pad, PadAxis axis, float value) {
    if (axis == PadAxis::Count) return;
    auto& p = EnsurePad(pad);
    std::size_t a = Index(axis);
    p.axes[a] = std::clamp(value, -1.0f, 1.0f);
    for (int s = 0; s < 2; ++s) {
        // Distance towards the side being checked: at -0.8 the negative side sees 0.8 and the
        // positive side -0.8.
        float along = s ? p.axes[a] : -p.axes[a];
        bool& held = p.axisHeld[a * 2 + static_cast<std::size_t>(s)];
        const bool was = held;
        // With the stick going 0.52, 0.40, 0.35, the side is pressed at 0.52, still held at 0.40
        // and let go at 0.35, since holding needs strictly more than the release threshold.
        held = held ? along > AXIS_RELEASE : along >= AXIS_PRESS;
        const InputBinding binding = InputBinding::Of(axis, s ? 1 : -1);
        // The answer is not needed: a taken direction is in taken_, so Recompute skips it, and
        // Recompute must run anyway for the opposite side.
        if (held && !was)
            Intercepted(binding);
        else if (!held && was)
            LetGo(binding);
    }
    Recompute(ControlDevice::Pad);
}

void InputState::SetControlHeld(Control control, bool held, ControlDevice device) {
    // Repeating the current state changes nothing, so the device of the first hold stays in
    // directDevice_.
    if (control == Control::Count || heldDirectly_[Index(control)] == held) return;
    heldDirectly_[Index(control)] = held;
    directDevice_[Index(control)] = device;
    Recompute(device);
}

bool InputState::HeldByKeys(Control control) const {
    if (control == Control::Count) return false;
    if (heldDirectly_[Index(control)] && directDevice_[Index(control)] == ControlDevice::Keys) return true;
    // Taken keys do not count, as BindingHeld leaves them out.
    for (const InputBinding& b : mapping_.Bindings(control))
        if (b.kind == InputBinding::Kind::Key && BindingHeld(b)) return true;
    return false;
}

// Clears the raw state first and recomputes once at the end, so each held control gets a single
// release. The pads stay connected, and the feed observer sees these releases as coming from Keys,
// even for controls a pad held.
void InputState::ReleaseAll() {
    for (auto& k : keys_) k.Set(false);
    taken_.clear();
    heldDirectly_.fill(false);
    for (auto& p : padStates_) {
        p.buttons.fill(false);
        p.axes.fill(0);
        p.axisHeld.fill(false);
    }
    Recompute(ControlDevice::Keys);
}

void InputState::EndFrame() {
    // Only the edges are cleared; `down` lasts until the release.
    for (auto& k : keys_) k.pressed = k.released = false;
    for (auto& c : controls_) c.pressed = c.released = false;
    text_.clear();
}

bool InputState::Intercepted(const InputBinding& b) {
    if (!interceptor_) return false;
    // The interceptor may clear itself while it runs.
    Interceptor interceptor = interceptor_;
    // Taken before the interceptor runs: a mapping it puts in force must not see the press as held.
    const bool already = std::find(taken_.begin(), taken_.end(), b) != taken_.end();
    // A binding may be listed already, as when a second pad presses the same button. It is then
    // not added twice, and a refusal below leaves the earlier entry alone.
    if (!already) taken_.push_back(b);
    if (interceptor(b)) return true;
    if (!already) std::erase(taken_, b);
    return false;
}

// True when the input is down on the keyboard or on at least one pad, and not taken. Codes outside
// the enum's range count as not held, which keeps them from indexing past the arrays.
bool InputState::BindingHeld(const InputBinding& b) const {
    if (std::find(taken_.begin(), taken_.end(), b) != taken_.end()) return false;
    switch (b.kind) {
        case InputBinding::Kind::Key:
            return b.code >= 0 && b.code < static_cast<int>(Key::Count) &&
                   keys_[static_cast<std::size_t>(b.code)].down;
        case InputBinding::Kind::PadButton:
            if (b.code < 0 || b.code >= static_cast<int>(PadButton::Count)) return false;
            for (auto& p : padStates_)
                if (p.buttons[static_cast<std::size_t>(b.code)]) return true;
            return false;
        case InputBinding::Kind::PadAxis:
            if (b.code < 0 || b.code >= static_cast<int>(PadAxis::Count)) return false;
            for (auto& p : padStates_)
                if (p.axisHeld[static_cast<std::size_t>(b.code) * 2 + (b.sign > 0 ? 1 : 0)]) return true;
            return false;
    }
    return false;
}

// Brings each control in line with its bindings and direct hold. With two keys bound to one
// control, letting go of one leaves `held` true, so there is neither an edge nor a notice.
void InputState::Recompute(std::optional<ControlDevice> fedBy) {
    // Changes are collected and told only after the loop, so a listener that asks about another
    // control sees the finished state, not a half-updated one.
    std::vector<std::pair<Control, bool>> changes;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        auto control = static_cast<Control>(i);
        bool held = heldDirectly_[i] ||
                    std::any_of(mapping_.Bindings(control).begin(), mapping_.Bindings(control).end(),
                                [&](const InputBinding& b) { return BindingHeld(b); });
        if (held != controls_[i].down) {
            controls_[i].Set(held);
            changes.emplace_back(control, held);
        }
    }
    if (changes.empty()) return;
    if (fedBy && feedObserver_)
        for (auto& [control, down] : changes) feedObserver_(control, down, *fedBy);
    if (listeners_.empty()) return;
    // Copied because a listener may add or remove listeners while it runs. One removed midway
    // still gets the rest of this round's notices.
    auto listeners = listeners_;
    for (auto& [control, down] : changes)
        for (auto& [id, listener] : listeners) listener(control, down);
}

int InputState::AddControlListener(ControlListener listener) {
    // Ids count up from 1, so 0 can stand for no listener.
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void InputState::RemoveControlListener(int id) {
    std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
}

}  // namespace engine
