/*
 * Turns the chosen step into a name, and back, and into the gains that shakes and flashes are
 * multiplied by.
 */
#include "game/camera/MotionComfort.h"

#include <array>

namespace game {

namespace {
// Indexed by the enum's value, so the order must match ShakeStep.
constexpr std::array<std::string_view, 3> STEP_NAMES = {"full", "reduced", "off"};
}

std::string_view ShakeStepName(ShakeStep step) {
    return STEP_NAMES.at(static_cast<std::size_t>(step));
}

// The match is exact: "reduced" gives Reduced, while "Reduced" or an empty name gives nullopt.
std::optional<ShakeStep> ShakeStepFromName(std::string_view name) {
    for (std::size_t i = 0; i < STEP_NAMES.size(); ++i)
        if (STEP_NAMES[i] == name) return static_cast<ShakeStep>(i);
    return std::nullopt;
}

float MotionComfort::ShakeScale() const {
    switch (step) {
        case ShakeStep::Full:
            return 1;
        case ShakeStep::Reduced:
            return REDUCED_SHAKE;
        case ShakeStep::Off:
            return 0;
    }
    // Reached only by a value outside the enum, which then counts as Full.
    return 1;
}

float MotionComfort::FlashScale() const {
    switch (step) {
        case ShakeStep::Full:
            return 1;
        case ShakeStep::Reduced:
            return REDUCED_FLASH;
        case ShakeStep::Off:
            return 0;
    }
    return 1;
}

}  // namespace game
