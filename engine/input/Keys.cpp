/*
 * Converts keys, pad buttons and pad axes to their names and back by position in a table, where
 * entry i names the enum value i.
 */
#include "engine/input/Keys.h"

#include <array>

namespace engine {

namespace {
// Built from the same list as the enum, so a key added there gets its name here in the right
// place.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> KEY_NAMES = {
#define ROLLICK_KEY_NAME(name) #name,
    ROLLICK_KEYS(ROLLICK_KEY_NAME)
#undef ROLLICK_KEY_NAME
};
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> PAD_NAMES = {
#define ROLLICK_PAD_NAME(name) #name,
    ROLLICK_PAD_BUTTONS(ROLLICK_PAD_NAME)
#undef ROLLICK_PAD_NAME
};
// Written by hand: the order must follow PadAxis, or names and axes no longer match.
constexpr std::array<std::string_view, static_cast<std::size_t>(PadAxis::Count)> AXIS_NAMES = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};

// Exact, case-sensitive search: "Space" is found, "space" gives nullopt.
template <class E, class Names>
std::optional<E> Find(const Names& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

std::string_view KeyName(Key key) {
    // at() throws std::out_of_range for Count, which has no name.
    return KEY_NAMES.at(static_cast<std::size_t>(key));
}
std::optional<Key> KeyFromName(std::string_view name) {
    return Find<Key>(KEY_NAMES, name);
}
std::string_view PadButtonName(PadButton button) {
    return PAD_NAMES.at(static_cast<std::size_t>(button));
}
std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return Find<PadButton>(PAD_NAMES, name);
}
std::string_view PadAxisName(PadAxis axis) {
    return AXIS_NAMES.at(static_cast<std::size_t>(axis));
}
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    return Find<PadAxis>(AXIS_NAMES, name);
}

}  // namespace engine
