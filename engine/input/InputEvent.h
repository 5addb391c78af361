#pragma once

#include "engine/input/ControlMapping.h"
#include "engine/math/Math.h"

namespace engine {

// One input as it enters the game, in the game's own terms: a control going down or up, or a pointer
// pressed, moved, released or taken away, in virtual-screen pixels (1920x1080, origin top left).
// Devices, machine players and replays all come down to these.
struct InputEvent {
    // KeyDown and KeyUp are one key of the keyboard, read through the mapping in force when it is fed:
    // a remapping screen's capture takes it as a key, a level as the control it drives.
    enum class Kind { Press, Release, PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
    // The pointer id of the mouse, as PointerInput numbers it; fingers count from 0.
    static constexpr int MOUSE = -1;

    Kind kind = Kind::Press;
    Control control = Control::Left;             // Press and Release
    ControlDevice device = ControlDevice::Keys;  // Press and Release: what pressed it
    int pointer = MOUSE;                         // the pointer kinds
    Vector2 position;                            // PointerDown, PointerMove and PointerUp
    Key key = Key::Count;                        // KeyDown and KeyUp

    static InputEvent Pressed(Control c, ControlDevice by = ControlDevice::Keys) {
        return {Kind::Press, c, by, MOUSE, {}};
    }
    static InputEvent Released(Control c, ControlDevice by = ControlDevice::Keys) {
        return {Kind::Release, c, by, MOUSE, {}};
    }
    static InputEvent Pointer(Kind kind, int pointer, Vector2 position) {
        return {kind, Control::Left, ControlDevice::Keys, pointer, position};
    }
    static InputEvent KeyChange(Key key, bool down) {
        return {down ? Kind::KeyDown : Kind::KeyUp, Control::Left, ControlDevice::Keys, MOUSE, {}, key};
    }

    bool IsPointer() const { return !IsControl() && !IsKey(); }
    bool IsControl() const { return kind == Kind::Press || kind == Kind::Release; }
    bool IsKey() const { return kind == Kind::KeyDown || kind == Kind::KeyUp; }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
