/*
 * Places level buttons along a sine-shaped path and converts a point on it into a scroll ratio.
 */
#include "game/saga/SagaLayout.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Vector2 SagaLayout::ButtonPosition(int level) {
    const float i = static_cast<float>(level - 1);
    return {MARGIN + STEP * i, 170 * std::sin(i * 0.55f)};
}

float SagaLayout::ScrollRatio(float contentWidth, float viewWidth, float x) {
    const float room = contentWidth - viewWidth;
    // Written as a negated test so that a NaN width also gives 0.
    if (!(room > 0) || !std::isfinite(room)) return 0;
    return std::clamp((x - viewWidth / 2) / room, 0.0f, 1.0f);
}

}  // namespace game
