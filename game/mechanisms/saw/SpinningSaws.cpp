/*
 * Spins discs and wheels in two ways: SawIronRotate and SawInTronc start one endless tween and
 * need no update, while BigWheels adds to its angle every frame at a configurable speed.
 */
#include "game/mechanisms/saw/SpinningSaws.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

// The sign of `turn` sets the direction. Being relative and incremental, each loop carries on from
// the angle where the last one ended, and linear easing hides the joint between loops.
void SpinForever(engine::Component& owner, float turn, float seconds) {
    engine::Transform* t = &owner.transform();
    owner.runtime()
        .tweens()
        .ToAngle([t] { return t->localRotation(); }, [t](float a) { t->SetLocalRotation(a); }, turn, seconds,
                 engine::RotateMode::FastBeyond360)
        .SetRelative(true)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetOwner(owner.Owner());
}

}  // namespace

void SawIronRotate::Start() {
    SpinForever(*this, 360, TURN_TIME);
}

void SawInTronc::Start() {
    SpinForever(*this, -360, TURN_TIME);
}

void BigWheels::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Settings>()) setting = *configured;
}

void BigWheels::Awake() {
    _transform = &transform();
}

void BigWheels::Update() {
    // Scaling by the frame time keeps the speed independent of frame rate: 30 degrees a second
    // over a 0.02 s frame adds 0.6 degrees.
    _transform->SetLocalRotation(_transform->localRotation() +
                                 setting.speedRotate * runtime().time().deltaTime);
}

}  // namespace game
