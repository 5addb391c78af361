/*
 * Throws the ball up when a BallPush signal arrives. The signal stores the thrust and arms isPush,
 * the reaction applies it once and sets isFlying, and landing or death clears the BallPush
 * parameter that also blocks jumping.
 */
#include "game/ball/BallPushCoReaction.h"

#include "engine/di/SignalBus.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallPushCoReaction::Initialize() {
    BallReactionBase::Initialize();
    signalBus.Subscribe<BallPush>(this, &BallPushCoReaction::OnBallPush);
    signalBus.Subscribe<BallDie>(this, &BallPushCoReaction::OnBallDie);
}

void BallPushCoReaction::Dispose() {
    signalBus.Unsubscribe<BallPush>(this, &BallPushCoReaction::OnBallPush);
    signalBus.Unsubscribe<BallDie>(this, &BallPushCoReaction::OnBallDie);
}

void BallPushCoReaction::AddReaction() {
    using C = CompareType;
    Register({{Parameter::BallPush, C::BooleanTrue, {}},
              {Parameter::BallDie, C::BooleanFalse, {}},
              {Parameter::BallInWater, C::BooleanFalse, {}}},
             [this] {
                 // The parameter stays true during the flight, so this flag is what keeps the
                 // thrust from being applied at each step.
                 if (!isPush) return;
                 ballMovement.PushUp(thrush);
                 isPush = false;
                 isFlying = true;
             });
}

void BallPushCoReaction::OnBallPush(const BallPush& signal) {
    // Only a push already in flight blocks a new one. Before the launch a later signal replaces
    // the thrust: 300 followed by 500 throws with 500.
    if (isFlying || IsDying()) return;
    PlaySound(&SoundClip::BallJump);
    thrush = signal.Thrust;
    reactionController.SetBool(Parameter::BallPush, true);
    isPush = true;
}

// A push that has not acted yet is dropped with the death, so it cannot throw the revived ball.
void BallPushCoReaction::OnBallDie() {
    isPush = false;
    isFlying = false;
    reactionController.SetBool(Parameter::BallPush, false);
}

void BallPushCoReaction::UpdateParameters() {
    if (isFlying && IsGrounded()) {
        isFlying = false;
        reactionController.SetBool(Parameter::BallPush, false);
    }
}

}  // namespace game
