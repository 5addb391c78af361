/*
 * Keeps, for each logical control, an ordered list of physical inputs without duplicates, and
 * converts the lists to and from JSON text names. The position in a list matters, because Rebind
 * addresses a binding by index. Bind checks only the list it adds to, while Rebind also takes the
 * binding away from other controls. Loading works on a copy and replaces the mapping only after
 * the whole input has been read.
 */
#include "engine/input/ControlMapping.h"

#include <algorithm>

#include "engine/core/JsonRead.h"

namespace engine {

namespace {
// Indexed by the enum's value, so entries must follow its order; a missing entry would compile and
// become an empty name.
constexpr std::array<std::string_view, static_cast<std::size_t>(Control::Count)> CONTROL_NAMES = {
    "Left", "Right", "Jump", "Pause", "Back"};
}

std::string_view ControlName(Control control) {
    return CONTROL_NAMES.at(static_cast<std::size_t>(control));
}

std::optional<Control> ControlFromName(std::string_view name) {
    for (std::size_t i = 0; i < CONTROL_NAMES.size(); ++i)
        if (CONTROL_NAMES[i] == name) return static_cast<Control>(i);
    return std::nullopt;
}

std::string InputBinding::ToString() const {
    switch (kind) {
        case Kind::Key:
            return "Key:" + std::string(KeyName(static_cast<Key>(code)));
        case Kind::PadButton:
            return "Pad:" + std::string(PadButtonName(static_cast<PadButton>(code)));
        case Kind::PadAxis:
            return "Axis:" + std::string(PadAxisName(static_cast<PadAxis>(code))) + (sign < 0 ? "-" : "+");
    }
    return {};
}

std::optional<InputBinding> InputBinding::Parse(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // Splits at the first colon: "Axis:LeftX-" gives kind "Axis" and name "LeftX-", whose last
    // character sets sign -1 while "LeftX" is looked up. An axis without a sign is rejected.
    std::string_view kind = text.substr(0, colon), name = text.substr(colon + 1);
    if (kind == "Key") {
        if (auto k = KeyFromName(name)) return Of(*k);
    } else if (kind == "Pad") {
        if (auto b = PadButtonFromName(name)) return Of(*b);
    } else if (kind == "Axis" && !name.empty() && (name.back() == '-' || name.back() == '+')) {
        if (auto a = PadAxisFromName(name.substr(0, name.size() - 1)))
            return Of(*a, name.back() == '-' ? -1 : 1);
    }
    return std::nullopt;
}

ControlMapping ControlMapping::Defaults() {
    ControlMapping m;
    // Bind appends, so the order written here sets the index Rebind takes: for Control::Left,
    // Key::Left is 0 and Key::A is 1.
    for (auto b : {InputBinding::Of(Key::Left), InputBinding::Of(Key::A),
                   InputBinding::Of(PadButton::DpadLeft), InputBinding::Of(PadAxis::LeftX, -1)})
        m.Bind(Control::Left, b);
    for (auto b : {InputBinding::Of(Key::Right), InputBinding::Of(Key::D),
                   InputBinding::Of(PadButton::DpadRight), InputBinding::Of(PadAxis::LeftX, 1)})
        m.Bind(Control::Right, b);
    for (auto b : {InputBinding::Of(Key::Space), InputBinding::Of(Key::Up), InputBinding::Of(Key::W),
                   InputBinding::Of(PadButton::A)})
        m.Bind(Control::Jump, b);
    for (auto b : {InputBinding::Of(Key::P), InputBinding::Of(PadButton::Start)}) m.Bind(Control::Pause, b);
    for (auto b :
         {InputBinding::Of(Key::Escape), InputBinding::Of(Key::AcBack), InputBinding::Of(PadButton::B)})
        m.Bind(Control::Back, b);
    return m;
}

void ControlMapping::Bind(Control control, InputBinding binding) {
    auto& list = bindings_[static_cast<std::size_t>(control)];
    if (std::find(list.begin(), list.end(), binding) == list.end()) list.push_back(binding);
}

void ControlMapping::Unbind(Control control, InputBinding binding) {
    std::erase(bindings_[static_cast<std::size_t>(control)], binding);
}

void ControlMapping::Clear(Control control) {
    bindings_[static_cast<std::size_t>(control)].clear();
}

ControlMapping::Rebound ControlMapping::Rebind(Control control, std::size_t index, InputBinding binding) {
    Rebound result;
    auto& list = bindings_[static_cast<std::size_t>(control)];
    if (index < list.size()) {
        // Binding the same input to its own place changes nothing, and the empty result tells the
        // caller so.
        if (list[index] == binding) return result;
        result.replaced = list[index];
    }
    auto own = std::find(list.begin(), list.end(), binding);
    if (own != list.end()) {
        // Only the order changes: the two places swap.
        if (result.replaced) {
            *own = *result.replaced;
            // With [Left, A], putting A at index 0 gives [A, Left]; no other control is touched.
            list[index] = binding;
        } else {
            // An index past the end means "add", so a binding already held moves to the back: [A,
            // B, C] with A becomes [B, C, A].
            std::rotate(own, own + 1, list.end());
        }
        return result;
    }
    // Example with the defaults: putting P at index 0 of Jump replaces Space, so Pause goes from
    // [P, Start] to [Space, Start] and Jump starts with P. The result holds Space and Pause.
    // swappedWith is set even if the other control merely loses the binding.
    for (std::size_t c = 0; c < bindings_.size(); ++c) {
        if (c == static_cast<std::size_t>(control)) continue;
        auto& other = bindings_[c];
        auto held = std::find(other.begin(), other.end(), binding);
        if (held == other.end()) continue;
        result.swappedWith = static_cast<Control>(c);
        // When the other control already holds the replaced binding, writing it again would
        // duplicate it, so the held entry is erased instead.
        if (result.replaced && std::find(other.begin(), other.end(), *result.replaced) == other.end())
            *held = *result.replaced;
        else
            other.erase(held);
    }
    if (result.replaced)
        list[index] = binding;
    else
        list.push_back(binding);
    return result;
}

// If several controls hold the binding, which Bind permits, the first in enum order is returned.
std::optional<Control> ControlMapping::ControlOf(InputBinding binding) const {
    for (std::size_t c = 0; c < bindings_.size(); ++c)
        if (std::find(bindings_[c].begin(), bindings_[c].end(), binding) != bindings_[c].end())
            return static_cast<Control>(c);
    return std::nullopt;
}

bool ControlMapping::ApplyJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a control mapping must be an object of control names, got " + DescribeJson(json);
        return false;
    }
    // Any error below returns before the copy is assigned back, so a bad entry late in the input
    // leaves the current bindings untouched.
    ControlMapping result = *this;
    for (auto& [name, list] : json.items()) {
        auto control = ControlFromName(name);
        if (!control) {
            error = "field '" + name + "': unknown control";
            return false;
        }
        if (!list.is_array()) {
            error = "field '" + name + "': expected an array of bindings, got " + DescribeJson(list);
            return false;
        }
        // Clearing first makes the array a full replacement, so an empty array leaves the control
        // unbound; repeated entries collapse in Bind.
        result.Clear(*control);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& item = list[i];
            std::optional<InputBinding> binding;
            if (item.is_string()) binding = InputBinding::Parse(item.get<std::string>());
            if (!binding) {
                error = name + "[" + std::to_string(i) + "]: cannot read binding " +
                        (item.is_string() ? item.dump() : DescribeJson(item)) +
                        " (expected \"Key:Name\", \"Pad:Name\", \"Axis:Name+\" or \"Axis:Name-\")";
                return false;
            }
            result.Bind(*control, *binding);
        }
    }
    *this = std::move(result);
    return true;
}

nlohmann::json ControlMapping::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // A control without bindings still writes an empty array, which ApplyJson reads as
        // "cleared"; omitting the name would keep the old bindings.
        auto& list = out[std::string(CONTROL_NAMES[i])] = nlohmann::json::array();
        for (auto& b : bindings_[i]) list.push_back(b.ToString());
    }
    return out;
}

}  // namespace engine
