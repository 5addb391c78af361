#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keys.h"

namespace engine {

// The logical controls the game reads; keyboard, gamepad and touch all end up here.
enum class Control { Left, Right, Jump, Pause, Back, Count };

// The kind of device behind a control's press, for what the game shows (key hints or pad hints).
enum class ControlDevice { Keys, Pad };

std::string_view ControlName(Control control);
std::optional<Control> ControlFromName(std::string_view name);

// One physical input that drives a control: a key, a pad button, or a pad stick pushed one way.
struct InputBinding {
    enum class Kind { Key, PadButton, PadAxis };
    Kind kind = Kind::Key;
    int code = 0;  // Key, PadButton or PadAxis value
    int sign = 1;  // axes: +1 or -1, the direction that counts
    bool operator==(const InputBinding&) const = default;

    static InputBinding Of(Key key) { return {Kind::Key, static_cast<int>(key), 1}; }
    static InputBinding Of(PadButton button) { return {Kind::PadButton, static_cast<int>(button), 1}; }
    static InputBinding Of(PadAxis axis, int sign) {
        return {Kind::PadAxis, static_cast<int>(axis), sign < 0 ? -1 : 1};
    }

    // "Key:A", "Pad:DpadLeft", "Axis:LeftX-" / "Axis:LeftX+".
    std::string ToString() const;
    static std::optional<InputBinding> Parse(std::string_view text);
};

// Which physical inputs drive each control. The defaults: arrows/A/D, Space/W/Up, P, Escape and the
// phone's back key, and the pad's d-pad, left stick, A, Start and B.
class ControlMapping {
public:
    static ControlMapping Defaults();

    const std::vector<InputBinding>& Bindings(Control control) const {
        return bindings_[static_cast<std::size_t>(control)];
    }
    void Bind(Control control, InputBinding binding);
    void Unbind(Control control, InputBinding binding);
    void Clear(Control control);

    // What a rebinding did: the binding it put out of `control`'s place (if the place held one), and
    // the other control that held the new binding and now has the replaced one instead.
    struct Rebound {
        std::optional<InputBinding> replaced;
        std::optional<Control> swappedWith;
    };
    // Puts `binding` at `index` of `control`'s bindings (past the end: adds it). A binding is never
    // held by two controls: a control that had it takes the replaced binding in its place, or loses it
    // when there was none; one already elsewhere in `control`'s own list moves.
    Rebound Rebind(Control control, std::size_t index, InputBinding binding);
    // The control a binding drives, if any.
    std::optional<Control> ControlOf(InputBinding binding) const;

    // {"Left": ["Key:A", "Axis:LeftX-"], ...}: each control named replaces its bindings; others stay.
    bool ApplyJson(const nlohmann::json& json, std::string& error);
    nlohmann::json ToJson() const;
    bool operator==(const ControlMapping&) const = default;

private:
    std::array<std::vector<InputBinding>, static_cast<std::size_t>(Control::Count)> bindings_;
};

}  // namespace engine
