/*
 * Runs the ball's death from the signal to the revive popup. BallDie raises a parameter whose
 * reaction, DieAction, places the death effect and hides the display. The popup request comes from
 * the effect's callback or, when no effect was placed, from a timer counted down in
 * UpdateParameters.
 */
#include "game/ball/BallDieCoReaction.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/IBallEffects.h"

namespace game {

void BallDieCoReaction::Initialize() {
    BallReactionBase::Initialize();
    signalBus.Subscribe<BallDie>(this, &BallDieCoReaction::OnBallDie);
    signalBus.Subscribe<BallRevived>(this, &BallDieCoReaction::OnBallRevived);
}

void BallDieCoReaction::Dispose() {
    signalBus.Unsubscribe<BallDie>(this, &BallDieCoReaction::OnBallDie);
    fallbackTimer_ = -1;
}

void BallDieCoReaction::AddParameter() {
    reactionController.AddParameter(Parameter::BallDie, ParameterType::Boolean, false);
}

void BallDieCoReaction::AddReaction() {
    Register({{Parameter::BallDie, CompareType::BooleanTrue, {}}}, [this] { DieAction(); });
}

void BallDieCoReaction::OnBallDie() {
    // The clip catalogue has no death sound, so there is nothing to play here.
    reactionController.SetBool(Parameter::BallDie, true);
    // From here on the ball is dying: contacts hurt it no more, so no further heart is spent.
    ballRelativePosition.SetBallState(Ball::States::Die);
}

void BallDieCoReaction::DieAction() {
    // The parameter stays set until the ball is revived, so repeated runs of the reaction must
    // stop here.
    if (isCallDie) return;
    isCallDie = true;
    ballRelativePosition.ResetParent();
    const engine::Vector3 position = ballRelativePosition.CurentPosition();
    IBallEffects* effects = Effects();
    // The timer starts only when there is no effect to call back, so the popup is not asked for by
    // both routes.
    if (!effects || !effects->PlaceDeadEffect(position, [this] { CallRevive(); }))
        fallbackTimer_ = DEAD_EFFECT_FALLBACK_TIME;
    ballRelativePosition.SetActiveDataBiding(false);
}

void BallDieCoReaction::UpdateParameters() {
    // A negative value means the timer is idle. Counting down from 1.0 in steps of 0.02 takes
    // about 50 calls, and going back to -1 keeps the request from repeating.
    if (fallbackTimer_ < 0) return;
    fallbackTimer_ -= FixedDelta();
    if (fallbackTimer_ <= 0) {
        fallbackTimer_ = -1;
        CallRevive();
    }
}

void BallDieCoReaction::CallRevive() {
    signalBus.Fire<CallRevivePopup>();
}

void BallDieCoReaction::OnBallRevived() {
    reactionController.SetBool(Parameter::BallDie, false);
    isCallDie = false;
    fallbackTimer_ = -1;
}

}  // namespace game
