#pragma once

#include <functional>

#include "engine/tween/RotateMode.h"
#include "engine/tween/Tweener.h"

namespace engine::detail {

// Drives an angle in degrees; the mode decides which way round it goes.
class AngleTweener final : public Tweener {
public:
    AngleTweener(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                 RotateMode mode);

    void Capture(bool relative) override;
    void Apply(float eased, std::int64_t increments) override;

private:
    std::function<float()> getter_;
    std::function<void(float)> setter_;
    float target_;
    RotateMode mode_;
    float start_ = 0;
    float end_ = 0;
    // Fast mode may travel to an equivalent angle (350 to 370) but still lands on the requested one (10).
    float landing_ = 0;
};

}  // namespace engine::detail
