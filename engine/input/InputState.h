#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ControlMapping.h"
#include "engine/input/Keys.h"

namespace engine {

// Keyboard and gamepad state, and the logical controls they drive through a ControlMapping.
// Platform code feeds raw changes between frames; "pressed" and "released" mean "during the events
// fed since the last EndFrame". A key's auto-repeat is not a new press, and neither is a second
// binding of a control that is already held.
class InputState {
public:
    InputState() : mapping_(ControlMapping::Defaults()) {}

    const ControlMapping& mapping() const { return mapping_; }
    // Controls that the new mapping no longer holds are released (with their notices).
    void SetMapping(ControlMapping mapping);

    void KeyDown(Key key, bool repeat = false);
    void KeyUp(Key key);
    void TextTyped(const std::string& utf8) { text_ += utf8; }

    void PadConnected(int pad, std::string name);
    // Whatever the pad held is released, so a control never stays stuck on an unplugged pad.
    void PadDisconnected(int pad);
    void PadButtonDown(int pad, PadButton button);
    void PadButtonUp(int pad, PadButton button);
    // `value` in [-1, 1]; a stick binding holds past 0.5 and lets go below 0.35.
    void PadAxisMoved(int pad, PadAxis axis, float value);

    // A control held by a source that speaks controls rather than keys (a replay, a machine player),
    // as if by a key or by a pad: it counts as held beside the mapping's bindings, and ReleaseAll lets
    // it go too.
    void SetControlHeld(Control control, bool held, ControlDevice device = ControlDevice::Keys);

    // While set, each new press of a key, pad button or stick direction is offered to it first; one it
    // takes drives no control, also while it stays down after the interceptor is gone (so the key that
    // was just bound to Jump does not jump at once). A remapping screen captures this way.
    using Interceptor = std::function<bool(const InputBinding&)>;
    void SetInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }
    bool intercepting() const { return static_cast<bool>(interceptor_); }

    // Lets go of every key, button, stick and held control (the window lost focus, the application
    // was paused).
    void ReleaseAll();
    // Ends the frame: forgets this frame's presses, releases and typed text.
    void EndFrame();

    bool IsKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool WasKeyPressed(Key key) const { return keys_[Index(key)].pressed; }
    bool WasKeyReleased(Key key) const { return keys_[Index(key)].released; }
    const std::string& TypedText() const { return text_; }

    bool IsHeld(Control control) const { return controls_[Index(control)].down; }
    // Held by one of its keys, or held directly as by a key.
    bool HeldByKeys(Control control) const;
    bool WasPressed(Control control) const { return controls_[Index(control)].pressed; }
    bool WasReleased(Control control) const { return controls_[Index(control)].released; }
    // -1 while only Left is held, 1 while only Right is, else 0.
    int Horizontal() const { return (IsHeld(Control::Right) ? 1 : 0) - (IsHeld(Control::Left) ? 1 : 0); }
    // The back key (Escape, the phone's back button, the pad's B) went down this frame.
    bool BackPressed() const { return WasPressed(Control::Back); }

    struct Pad {
        int id;
        std::string name;
    };
    const std::vector<Pad>& pads() const { return pads_; }
    bool AnyPadConnected() const { return !pads_.empty(); }

    // Told of every control going down (true) or up (false), as it happens.
    using ControlListener = std::function<void(Control, bool down)>;
    int AddControlListener(ControlListener listener);
    void RemoveControlListener(int id);
    // Told of the control changes that input fed here caused (keys, pads, held controls, ReleaseAll),
    // with the kind of device that caused them, before the listeners; not of those a new mapping
    // causes. A recording of the player's input listens here, as the mapping's changes repeat
    // themselves on a replay.
    using FeedObserver = std::function<void(Control, bool down, ControlDevice device)>;
    void SetFeedObserver(FeedObserver observer) { feedObserver_ = std::move(observer); }
    // Told of each key the interceptor took, as it goes down and as it comes up: a recording keeps
    // those as keys, since they drove no control.
    using TakenKeyObserver = std::function<void(Key, bool down)>;
    void SetTakenKeyObserver(TakenKeyObserver observer) { takenKeyObserver_ = std::move(observer); }

private:
    struct Edge {
        bool down = false, pressed = false, released = false;
        void Set(bool value) {
            if (value == down) return;
            down = value;
            (value ? pressed : released) = true;
        }
    };
    struct PadState {
        int id = 0;
        std::array<bool, static_cast<std::size_t>(PadButton::Count)> buttons{};
        std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
        std::array<bool, static_cast<std::size_t>(PadAxis::Count) * 2> axisHeld{};  // [axis*2 + (sign > 0)]
    };

    template <class E>
    static std::size_t Index(E e) {
        return static_cast<std::size_t>(e);
    }
    PadState* FindPad(int pad);
    PadState& EnsurePad(int pad);
    bool BindingHeld(const InputBinding& b) const;
    // Offers a new press to the interceptor; true when it took it.
    bool Intercepted(const InputBinding& b);
    void LetGo(const InputBinding& b) { std::erase(taken_, b); }
    // `fedBy` is the device whose input caused the change; none for a change of mapping.
    void Recompute(std::optional<ControlDevice> fedBy);

    ControlMapping mapping_;
    std::array<Edge, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<Edge, static_cast<std::size_t>(Control::Count)> controls_{};
    std::array<bool, static_cast<std::size_t>(Control::Count)> heldDirectly_{};
    std::array<ControlDevice, static_cast<std::size_t>(Control::Count)> directDevice_{};
    std::vector<PadState> padStates_;
    std::vector<Pad> pads_;
    std::string text_;
    Interceptor interceptor_;
    TakenKeyObserver takenKeyObserver_;
    std::vector<InputBinding> taken_;  // pressed into the interceptor and not yet released
    std::vector<std::pair<int, ControlListener>> listeners_;
    int nextListener_ = 0;
    FeedObserver feedObserver_;
};

}  // namespace engine
