/*
 * Sends the boss charging in one direction and ends the charge on an event. DoAttack starts the
 * mover; then the wall test in FixedUpdate or a collision calls Stop, which halts the body and
 * hands over to the cool-down of the base timeline. isMovingAtk tells all these paths whether a
 * charge is under way.
 */
#include "game/boss/AttackFollowBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/BossController.h"
#include "game/boss/IMove.h"

namespace game {

void AttackFollowBall::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<AttackFollowBall>("AttackFollowBall");
    RegisterTimeline(fields, true);
    fields.Field("chasingSpeed", &AttackFollowBall::chasingSpeed);
}

void AttackFollowBall::SetUp(BossController* bossController_) {
    bossController = bossController_;
}

void AttackFollowBall::Setup() {
    BossAttackController::Setup();
    moveController = nullptr;
    for (engine::Component* c : gameObject().GetComponents<engine::Component>())
        if (auto* m = dynamic_cast<IMove*>(c)) {
            // The first component that implements IMove is taken; further ones are ignored.
            moveController = m;
            break;
        }
    if (!bossController) bossController = gameObject().GetComponent<BossController>();
}

void AttackFollowBall::DoAttack() {
    if (!bossController || !moveController) {
        // Moves the phase on before returning, so B3_Attack sees that the attack has ended and
        // sets no attack timer.
        B4_AfterAttack();
        return;
    }
    isMovingAtk = true;
    // Read once per charge: the wall test in FixedUpdate must look the same way the mover was
    // sent.
    const engine::Vector3 d = bossController->GetMoveDirection();
    direction = {d.x, d.y};
    if (myRigidbody) myRigidbody->SetFreezeRotation(false);
    moveController->Setup({direction.x, direction.y, 0}, chasingSpeed);
    moveController->StartMove(true);
}

void AttackFollowBall::FixedUpdate() {
    if (isMovingAtk && bossController && bossController->IsLimitTerrian(direction)) Stop();
}

void AttackFollowBall::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isMovingAtk) Stop();
}

void AttackFollowBall::Stop() {
    // Cleared first, so a wall and a collision met in the same step cannot both end the charge.
    isMovingAtk = false;
    if (moveController) moveController->EndMove();
    if (myRigidbody) {
        myRigidbody->SetVelocity({0, 0});
        myRigidbody->SetFreezeRotation(true);
    }
    // Turning back takes half the cool-down: with afterATKTime at 1 the boss is upright after 0.5
    // s, before the attack counts as complete.
    rotate_ = engine::DoRotate(runtime().tweens(), transform(), 0, afterATKTime * 0.5f).SetOwner(Owner());
    B4_AfterAttack();
}

// Halts the mover without the turn back or the cool-down that Stop starts; after a normal end the
// flag is already false and the mover is left alone.
void AttackFollowBall::EndAttack() {
    if (isMovingAtk && moveController) moveController->EndMove();
    isMovingAtk = false;
}

}  // namespace game
