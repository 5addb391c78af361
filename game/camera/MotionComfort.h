#pragma once

#include <optional>
#include <string_view>

namespace game {

// How much the picture may move and flash, for players whom shaking makes ill.
enum class ShakeStep { Full, Reduced, Off };

std::string_view ShakeStepName(ShakeStep step);
std::optional<ShakeStep> ShakeStepFromName(std::string_view name);

// The player's shake step as the camera and the effects read it, bound once in the project container
// and changed in place, so a shake or a flash already running follows a change at once.
struct MotionComfort {
    static constexpr float REDUCED_SHAKE = 0.35f;
    static constexpr float REDUCED_FLASH = 0.5f;

    ShakeStep step = ShakeStep::Full;

    // The gain on every camera shake's noise amplitude.
    float ShakeScale() const;
    // The gain on the brightness of effects that flash (the death burst).
    float FlashScale() const;
    // Whether background parts that move by themselves (turning saws) stand still.
    bool StillBackground() const { return step == ShakeStep::Off; }
};

}  // namespace game
