#include "game/camera/SawBackGroundController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void SawBackGroundController::Start() {
    if (speed == 0) return;
    director = speed > 0 ? 1.0f : -1.0f;
    timeRotate = 360.0f / std::abs(speed);
    baseRotation_ = transform().localRotation();
    engine::Transform* t = &transform();
    float base = baseRotation_;
    // One full turn per loop, restarted at the same angle, so the turning never drifts.
    runtime()
        .tweens()
        .To<float>([] { return 0.0f; }, [t, base](float turned) { t->SetLocalRotation(base + turned); },
                   director * 360.0f, timeRotate)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetOwner(engine::tween_detail::OwnerOf(transform()));
}

}  // namespace game
