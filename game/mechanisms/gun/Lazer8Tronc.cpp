/*
 * Drives a LazerStepTurn in steps of 45 degrees, with the pace taken from the container, so no
 * fields are registered.
 */
#include "game/mechanisms/gun/Lazer8Tronc.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"

namespace game {

void Lazer8Tronc::Register(engine::ComponentRegistry& registry) {
    registry.Register<Lazer8Tronc>("Lazer8Tronc");
}

void Lazer8Tronc::Inject(engine::DiContainer& container) {
    // With no settings bound, the defaults 3 and 1 stay. The record is copied, so later changes to
    // the bound one do not reach this laser.
    if (const Settings* configured = container.TryResolve<Settings>()) setting = *configured;
}

void Lazer8Tronc::Start() {
    _transform = &transform();
    turn.Reset(ROTATE_STEP);
}

void Lazer8Tronc::Update() {
    turn.Update(*_transform, runtime().time().deltaTime, setting.moveSpeed, setting.timeDelayStep);
}

}  // namespace game
