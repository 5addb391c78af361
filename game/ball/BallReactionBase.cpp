/*
 * Gives the ball reactions their shared services and helpers. Construction resolves the
 * collaborators and hooks UpdateParameters into the controller; derived classes then call Register
 * to pair a set of conditions with an action.
 */
#include "game/ball/BallReactionBase.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/IBallEffects.h"
#include "game/core/InputController.h"
#include "game/ball/BallMovement.h"

namespace game {

BallReactionBase::BallReactionBase(engine::DiContainer& c)
    : container(c),
      reactionController(c.Resolve<ReactionController>()),
      ballMovement(c.Resolve<BallMovement>()),
      ballRelativePosition(c.Resolve<BallRelativePosition>()),
      ballDataBiding(c.Resolve<BallDataBiding>()),
      input(c.Resolve<IInput>()),
      signalBus(c.Resolve<engine::SignalBus>()),
      soundManager(c.TryResolve<SoundManager>()),
      runtime(c.TryResolve<engine::Runtime>()) {
    // The call is virtual and happens later, so it reaches the derived override. The lambda holds
    // a bare this, so the reaction must outlive the controller's use of it.
    reactionController.AddParameterUpdate([this] { UpdateParameters(); });
}

std::shared_ptr<BaseReaction> BallReactionBase::Register(std::initializer_list<Condition> conditions,
                                                         std::function<void()> action) {
    auto reaction = std::make_shared<BaseReaction>();
    for (const auto& [id, compare, value] : conditions) reaction->AddCondition(id, compare, value);
    reaction->SetAction(std::move(action));
    reactionController.AddReaction(reaction);
    return reaction;
}

bool BallReactionBase::GetBool(int id) const {
    // A parameter that is missing or not boolean gives null from the cast and reads as false.
    const auto* parameter = dynamic_cast<const BooleanParameter*>(reactionController.GetParameter(id));
    return parameter && parameter->_value;
}

// Takes a member pointer, so the clip is picked from the catalogue at the moment of playing.
void BallReactionBase::PlaySound(std::shared_ptr<AudioClip> SoundClip::*clip) {
    if (soundManager && clip) soundManager->PlayEffect(soundManager->soundClips().*clip, 1.0f, false);
}

bool BallReactionBase::IsGrounded() {
    return ballRelativePosition.IsInGround();
}

bool BallReactionBase::IsDying() const {
    if (GetBool(Parameter::BallDie) || GetBool(Parameter::BallInWater)) return true;
    // The ball's own state is checked too, which covers a death that neither parameter shows.
    Ball* ball = ballRelativePosition.GetBall();
    return ball && ball->state == Ball::States::Die;
}

float BallReactionBase::FixedDelta() const {
    return runtime ? runtime->time().fixedDeltaTime : engine::Time::FIXED_DELTA;
}

IBallEffects* BallReactionBase::Effects() const {
    // Looked up on each call and may be null, so callers test the result.
    return container.TryResolve<IBallEffects>();
}

}  // namespace game
