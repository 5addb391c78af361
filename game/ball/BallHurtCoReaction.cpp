/*
 * Knocks the ball away from a hit and returns it to its standing animation on landing. OnBallHurt
 * stores the hit and raises BallHurt, the reaction makes one jump, and UpdateParameters ends the
 * hurt when the ball is grounded again. Death cancels all of it.
 */
#include "game/ball/BallHurtCoReaction.h"

#include "engine/di/SignalBus.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallHurtCoReaction::Initialize() {
    BallReactionBase::Initialize();
    signalBus.Subscribe<BallHurt>(this, &BallHurtCoReaction::OnBallHurt);
    signalBus.Subscribe<BallDie>(this, &BallHurtCoReaction::OnBallDie);
}

void BallHurtCoReaction::Dispose() {
    signalBus.Unsubscribe<BallHurt>(this, &BallHurtCoReaction::OnBallHurt);
    signalBus.Unsubscribe<BallDie>(this, &BallHurtCoReaction::OnBallDie);
}

void BallHurtCoReaction::AddReaction() {
    using C = CompareType;
    // The hurt alone is not enough: a dying or sinking ball must not be thrown out of its own
    // ending.
    Register({{Parameter::BallHurt, C::BooleanTrue, {}},
              {Parameter::BallDie, C::BooleanFalse, {}},
              {Parameter::BallInWater, C::BooleanFalse, {}}},
             [this] {
                 if (isJumpReserver) return;
                 const int direction = ballRelativePosition.BallIsInLeft(ballHurt.PosXCollision) ? -1 : 1;
                 ballMovement.JumpResever(direction);
                 isJumpReserver = true;
             });
}

void BallHurtCoReaction::OnBallHurt(const BallHurt& signal) {
    // The hit that killed the ball (or one reaching a dying ball) knocks nothing away.
    if (IsDying()) return;
    if (signal.IsJumpReserver) {
        // Cleared so that a new hit during a knockback gives a fresh jump.
        isJumpReserver = false;
        ballDataBiding.SetAnimation("Hurt", false);
        reactionController.SetBool(Parameter::BallHurt, true);
    }
    // The clip catalogue has no hurt sound, so there is nothing to play here.
    ballHurt = signal;
}

void BallHurtCoReaction::OnBallDie() {
    // Otherwise a later landing would play the standing animation over the death.
    isJumpReserver = false;
    reactionController.SetBool(Parameter::BallHurt, false);
}

void BallHurtCoReaction::UpdateParameters() {
    // Ground counts only after the jump was made; a ball hit while standing would otherwise lose
    // its knockback.
    if (isJumpReserver && IsGrounded()) {
        reactionController.SetBool(Parameter::BallHurt, false);
        ballDataBiding.SetAnimation("Stand_still", true);
        isJumpReserver = false;
    }
}

}  // namespace game
