/*
 * Takes a boss from its idle pose into its attack by way of a jump. StartMove schedules a
 * real-time delay, the delay plays the jump animation, and the end of that animation sets isMove,
 * which lets Update raise the transform until IsOutOfView holds and the attack state takes over.
 * The counter jump_ ties both callbacks to the StartMove that made them.
 */
#include "game/boss/MoveJump.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/boss/BossAttackState.h"
#include "game/boss/BossController.h"

namespace game {

void MoveJump::Find() {
    if (!bossController) bossController = gameObject().GetComponent<BossController>();
    _transform = &transform();
}

void MoveJump::Start() {
    Find();
}

void MoveJump::Setup(engine::Vector3, float speed_) {
    speed = speed_;
}

void MoveJump::StartMove(bool) {
    Find();
    if (!bossController) return;
    bossController->Play(bossController->ANIM_IDLE, true);
    // A later StartMove or EndMove raises jump_, so a callback still holding the older number
    // returns without acting.
    const int jump = ++jump_;
    delay_ =
        runtime().tweens().DelayedCall(Owner(), TIME_DELAY_TO_JUMP, engine::TimeKind::Real, [this, jump] {
            if (jump != jump_) return;
            bossController->PlayThen(JUMP_ANIMATION_NAME, [this, jump] {
                if (jump == jump_) isMove = true;
            });
        });
}

void MoveJump::EndMove() {
    // Killing delay_ stops only a jump that is still waiting; the raised count also disarms the
    // animation's callback.
    ++jump_;
    delay_.Kill();
    isMove = false;
}

void MoveJump::OnDisable() {
    EndMove();
}

bool MoveJump::IsOutOfView() const {
    if (bossController && bossController->bossRenderer && !bossController->bossRenderer->isVisible())
        return true;
    engine::Scene* scene = &runtime().activeScene();
    // The lower edge must pass the top: centre 7 with radius 1 gives 6, not yet above a top of 6.
    const float bottom = transform().position().y - (bossController ? bossController->radius : 0.0f);
    for (const auto& root : scene->roots()) {
        if (!root->CompareTag(engine::Camera::MAIN_CAMERA_TAG)) continue;
        if (const auto* camera = root->GetComponent<engine::Camera>())
            return bottom > root->transform().position().y + camera->orthographicSize;
    }
    return false;
}

void MoveJump::Update() {
    if (!isMove || !_transform) return;
    const engine::Vector3 at = _transform->position();
    _transform->SetPosition({at.x, at.y + speed * runtime().time().deltaTime, at.z});
    if (!IsOutOfView()) return;
    isMove = false;
    if (bossController && bossController->attackState)
        bossController->GotoState(bossController->attackState.get());
}

}  // namespace game
