/*
 * Reads the start angle once, derives an end angle from the rotate mode, then writes interpolated
 * degrees through the setter. Capture must run before Apply, which reads the angles Capture
 * stores.
 */
#include "engine/tween/AngleTweener.h"

#include <utility>

#include "engine/math/Math.h"
#include "engine/tween/TweenValue.h"

namespace engine::detail {

AngleTweener::AngleTweener(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                           RotateMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), target_(endDegrees), mode_(mode) {}

void AngleTweener::Capture(bool relative) {
    start_ = getter_();
    RotateMode mode = relative ? RotateMode::LocalAxisAdd : mode_;
    switch (mode) {
        case RotateMode::Fast:
            end_ = start_ + DeltaAngle(start_, target_);
            landing_ = target_;
            return;
        case RotateMode::FastBeyond360:
            end_ = target_;
            break;
        case RotateMode::LocalAxisAdd:
            end_ = start_ + target_;
            break;
    }
    landing_ = end_;
}

void AngleTweener::Apply(float eased, std::int64_t increments) {
    if (increments == 0) {
        setter_(eased == 1.0f ? landing_ : ExactLerp(start_, end_, eased));
        return;
    }
    // Each finished loop moves both ends on by one whole change: 0 to 90 with increments 2 runs
    // from 180 to 270.
    float offset = (end_ - start_) * static_cast<float>(increments);
    setter_(ExactLerp(start_ + offset, end_ + offset, eased));
}

}  // namespace engine::detail
