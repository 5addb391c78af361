#include "game/camera/SawBackGroundController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/MotionComfort.h"

namespace game {

void SawBackGroundController::Inject(engine::DiContainer& container) {
    comfort = container.TryResolve<MotionComfort>();
}

void SawBackGroundController::Start() {
    if (speed == 0) return;
    director = speed > 0 ? 1.0f : -1.0f;
    timeRotate = 360.0f / std::abs(speed);
    baseRotation_ = transform().localRotation();
    engine::Transform* t = &transform();
    float base = baseRotation_;
    const MotionComfort* const* still = &comfort;
    // One full turn per loop, restarted at the same angle, so the turning never drifts. Held still, the
    // saw waits where it is and takes up the loop's angle again when let go.
    runtime()
        .tweens()
        .To<float>([] { return 0.0f; },
                   [t, base, still](float turned) {
                       if (*still && (*still)->StillBackground()) return;
                       t->SetLocalRotation(base + turned);
                   },
                   director * 360.0f, timeRotate)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetOwner(engine::tween_detail::OwnerOf(transform()));
}

}  // namespace game
