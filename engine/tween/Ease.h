#pragma once

#include <functional>

namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// Ease::Unset evaluates as this when no manager is there to say otherwise.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

using EaseFunction = std::function<float(float)>;

// Maps progress t in [0, 1] to eased progress; every ease gives exactly 0 at t <= 0 and 1 at t >= 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
