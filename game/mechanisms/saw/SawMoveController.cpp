/*
 * Moves and rolls a disc one frame at a time when its caller asks, and keeps its motor loop tied
 * to visibility and the sound setting. Nothing here moves the disc by itself: Move must be called
 * each frame, after Awake has set the transform. The sound events are all handed on to the motor
 * object.
 */
#include "game/mechanisms/saw/SawMoveController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/sound/SoundManager.h"

namespace game {

void SawMoveController::Register(engine::ComponentRegistry& registry) {
    registry.Register<SawMoveController>("SawMoveController");
}

void SawMoveController::Inject(engine::DiContainer& container) {
    container_ = &container;
    soundManager = container.TryResolve<SoundManager>();
    signalBus = container.TryResolve<engine::SignalBus>();
}

void SawMoveController::Awake() {
    _transform = &transform();
}

void SawMoveController::Start() {
    if (!signalBus || subscribed_) return;
    signalBus->Subscribe<SignalChangeSetting>(this, &SawMoveController::OnChangeSetting);
    subscribed_ = true;
}

void SawMoveController::Move(bool isVertical, float moveSpeed, int movement, float moveRotate) {
    const float dt = runtime().time().Delta();
    engine::Vector3 at = _transform->position();
    // Speed 3, movement -1 and a frame of 0.02 seconds give a step of -0.06; with moveRotate 100
    // the angle grows by 2 degrees. A movement of 0 neither shifts nor turns the disc.
    const float step = moveSpeed * static_cast<float>(movement) * dt;
    if (isVertical) {
        at.y += step;
    } else {
        at.x += step;
    }
    _transform->SetPosition(at);
    _transform->SetLocalRotation(_transform->localRotation() -
                                 static_cast<float>(movement) * moveRotate * dt);
}

void SawMoveController::OnBecameVisible() {
    motor.SetVisible(true, soundManager, soundManager ? soundManager->soundClips().SawMove : nullptr);
}

void SawMoveController::OnBecameInvisible() {
    motor.SetVisible(false, soundManager, nullptr);
}

void SawMoveController::OnChangeSetting(const SignalChangeSetting& signal) {
    motor.OnChangeSetting(signal, soundManager, soundManager ? soundManager->soundClips().SawMove : nullptr);
}

// Clears isRender as well, so a SOUND on signal cannot restart the loop while the disc is
// disabled.
void SawMoveController::OnDisable() {
    motor.SetVisible(false, soundManager, nullptr);
}

void SawMoveController::OnDestroy() {
    motor.Release();
    // The order matters: the bus is only asked after the container has said it is not disposed of.
    if (!subscribed_ || !signalBus || !container_ || container_->IsDisposed() || signalBus->IsDisposed())
        return;
    signalBus->Unsubscribe<SignalChangeSetting>(this, &SawMoveController::OnChangeSetting);
    subscribed_ = false;
}

}  // namespace game
