/*
 * Steps the object by direction, speed and frame time. Setup fixes the course and finds the sound;
 * StartMove then allows the steps and decides whether Update takes them or an outside caller does.
 * EndMove blocks them until the next StartMove.
 */
#include "game/boss/MoveController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/boss/ISound.h"

namespace game {

void MoveController::SetDirection(engine::Vector3 d) {
    // The lower limit avoids a division by zero; (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    direction =
        length <= 0.00001f ? engine::Vector3{} : engine::Vector3{d.x / length, d.y / length, d.z / length};
}

void MoveController::Setup(engine::Vector3 direction_, float speed_) {
    // Cleared first, so a repeated Setup doesn't keep a sound that is no longer there.
    iSoundController = nullptr;
    for (engine::Component* c : gameObject().GetComponents<engine::Component>())
        if (auto* sound = dynamic_cast<ISound*>(c)) {
            iSoundController = sound;
            break;
        }
    SetDirection(direction_);
    speed = speed_;
}

void MoveController::StartMove(bool isAuto) {
    isMoving = true;
    isAutoMove = isAuto;
}

void MoveController::Update() {
    if (isAutoMove) Move();
}

void MoveController::Move() {
    if (!isMoving) return;
    // Called on each step, so PlaySound has to cope with a sound that is already playing.
    if (iSoundController) iSoundController->PlaySound();
    const float step = speed * runtime().time().deltaTime;
    const engine::Vector3 at = transform().position();
    transform().SetPosition({at.x + direction.x * step, at.y + direction.y * step, at.z});
}

void MoveController::EndMove() {
    if (iSoundController) iSoundController->StopSound();
    isMoving = false;
}

}  // namespace game
