/*
 * Spins its object at constant speed through an endlessly repeating tween.
 */
#include "game/mechanisms/mover/BounceScifi.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"

namespace game {

void BounceScifi::Register(engine::ComponentRegistry& registry) {
    registry.Register<BounceScifi>("BounceScifi").Field("speed", &BounceScifi::speed);
}

void BounceScifi::Start() {
    // Written as a negation so that NaN gets the default too, as do zero and negative speeds.
    if (!(speed > 0)) speed = DEFAULT_SPEED;
    const float start = transform().rotation();
    // Ending a full turn on makes each restart seamless; speed 72 gives a 0.5 second turn.
    engine::DoRotate(runtime().tweens(), transform(), start + 360, 36 / speed,
                     engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetOwner(Owner());
}

}  // namespace game
