/*
 * Rolls the ball sideways while a horizontal direction is held. UpdateParameters turns the input
 * and current speed into parameters, and the reaction applies a push when they and the state
 * conditions allow it.
 */
#include "game/ball/BallMoveCoReaction.h"

#include "game/core/InputController.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallMoveCoReaction::AddParameter() {
    // The hurt reaction adds no parameters itself, so BallHurt is declared here; the jump reaction
    // also tests it, along with CutScene and BallFlyToFinish.
    reactionController.AddParameter(Parameter::BallHurt, ParameterType::Boolean, false);
    reactionController.AddParameter(Parameter::CutScene, ParameterType::Boolean, false);
    reactionController.AddParameter(Parameter::MoveKey, ParameterType::Boolean, false);
    reactionController.AddParameter(Parameter::LimitHorozitalSpeed, ParameterType::Float, 0.0f);
    reactionController.AddParameter(Parameter::BallFlyToFinish, ParameterType::Boolean, false);
}

void BallMoveCoReaction::AddReaction() {
    const float limitMoveSpeed = ballMovement.settings().limitMoveSpeed;
    using C = CompareType;
    Register({{Parameter::MoveKey, C::BooleanTrue, {}},
              {Parameter::LimitHorozitalSpeed, C::FloatLess, limitMoveSpeed},
              {Parameter::BallFlyToFinish, C::BooleanFalse, {}},
              {Parameter::BallHurt, C::BooleanFalse, {}},
              {Parameter::CutScene, C::BooleanFalse, {}},
              {Parameter::BallDie, C::BooleanFalse, {}},
              {Parameter::BallInWater, C::BooleanFalse, {}}},
             [this] { ballMovement.Move(input.GetHorizontal()); });
}

void BallMoveCoReaction::UpdateParameters() {
    if (input.GetHorizontal() == 0) {
        reactionController.SetBool(Parameter::MoveKey, false);
        // The old speed may stay in its parameter, because a false MoveKey already blocks the
        // reaction.
        return;
    }
    reactionController.SetBool(Parameter::MoveKey, true);
    // This is a magnitude, so one limit serves both directions: with a limit of 5, a ball rolling
    // at -6 gets no push either way until it slows down.
    reactionController.SetFloat(Parameter::LimitHorozitalSpeed, ballMovement.GetMoveVelocity());
}

}  // namespace game
