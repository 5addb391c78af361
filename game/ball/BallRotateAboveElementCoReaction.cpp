/*
 * Decides when the ball spins in place: FixedTick measures the surroundings into two booleans, and
 * the registered reaction turns the ball while both of them and the move key are true.
 */
#include "game/ball/BallRotateAboveElementCoReaction.h"

#include "game/ball/BallRelativePosition.h"
#include "game/core/InputController.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallRotateAboveElementCoReaction::AddParameter() {
    reactionController.AddParameter(Parameter::BallAboveElement, ParameterType::Boolean, false);
    reactionController.AddParameter(Parameter::BallDontCanMove, ParameterType::Boolean, false);
}

void BallRotateAboveElementCoReaction::AddReaction() {
    using C = CompareType;
    Register({{Parameter::MoveKey, C::BooleanTrue, {}},
              {Parameter::BallAboveElement, C::BooleanTrue, {}},
              {Parameter::BallDontCanMove, C::BooleanTrue, {}}},
             [this] { ballMovement.Rotate(input.GetHorizontal()); });
}

void BallRotateAboveElementCoReaction::FixedTick() {
    const int horizontal = input.GetHorizontal();
    // Without input both booleans keep their last values, so after a release it is the MoveKey
    // condition that holds the reaction back.
    if (horizontal == 0) return;
    reactionController.SetBool(Parameter::BallAboveElement, ballRelativePosition.IsOnCrate());
    reactionController.SetBool(Parameter::BallDontCanMove, ballRelativePosition.IsLimitTerrian(horizontal));
}

}  // namespace game
