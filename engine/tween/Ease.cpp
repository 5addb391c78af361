/*
 * Turns linear progress into eased progress with closed-form curves chosen by enum value. Evaluate
 * settles both ends first, so the formulas only see progress strictly between 0 and 1. Nothing is
 * stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

namespace {

constexpr float BACK_C1 = 1.70158f;
constexpr float BACK_C2 = BACK_C1 * 1.525f;
// One more than BACK_C1, so that the InBack polynomial comes to 1 at t = 1.
constexpr float BACK_C3 = BACK_C1 + 1.0f;
constexpr float ELASTIC_C4 = 2.0f * PI / 3.0f;
constexpr float BOUNCE_N1 = 7.5625f;
constexpr float BOUNCE_D1 = 2.75f;

// The arcs are one parabola, shifted and raised so that neighbours meet at 1. At t = 1 / 2.75 the
// first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1.0f / BOUNCE_D1) return BOUNCE_N1 * t * t;
    if (t < 2.0f / BOUNCE_D1) {
        t -= 1.5f / BOUNCE_D1;
        return BOUNCE_N1 * t * t + 0.75f;
    }
    if (t < 2.5f / BOUNCE_D1) {
        t -= 2.25f / BOUNCE_D1;
        return BOUNCE_N1 * t * t + 0.9375f;
    }
    t -= 2.625f / BOUNCE_D1;
    return BOUNCE_N1 * t * t + 0.984375f;
}

}  // namespace

// NaN gives 0, because the first test is written as a negation. Between the ends the result may
// leave 0 to 1, as the Back curves do.
float Evaluate(Ease ease, float t) {
    // The ends are pinned so a tween lands exactly on its values whatever rounding the formulas have.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Unset:
            // DEFAULT_EASE must name a concrete ease; Unset there would recurse without end.
            return Evaluate(DEFAULT_EASE, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The two halves mirror each other around 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack:
            return BACK_C3 * t * t * t - BACK_C1 * t * t;
        case Ease::OutBack:
            return 1.0f + BACK_C3 * std::pow(t - 1.0f, 3.0f) + BACK_C1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((BACK_C2 + 1.0f) * 2.0f * t - BACK_C2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BACK_C2 + 1.0f) * (t * 2.0f - 2.0f) + BACK_C2) +
                               2.0f) /
                                  2.0f;
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC_C4) + 1.0f;
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value that matches no case, which then runs linearly.
    return t;
}

}  // namespace engine
