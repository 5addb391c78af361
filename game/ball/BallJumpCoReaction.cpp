/*
 * Makes the ball jump while the vertical input is held. UpdateParameters feeds the input, ground
 * contact and vertical speed into the reaction controller, whose conditions decide whether
 * JumpAction runs. JumpAction launches the ball and sets isJumped; a later UpdateParameters that
 * finds the ball grounded clears the flag and shows the landing.
 */
#include "game/ball/BallJumpCoReaction.h"

#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/IBallEffects.h"
#include "game/core/InputController.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallJumpCoReaction::AddParameter() {
    reactionController.AddParameter(Parameter::JumpKey, ParameterType::Trigger, false);
    reactionController.AddParameter(Parameter::LimitJumpSpeed, ParameterType::Float, 0.0f);
    reactionController.AddParameter(Parameter::OnGroundState, ParameterType::Boolean, false);
    // Declared here because BallPushCoReaction sets this parameter but adds none of its own.
    reactionController.AddParameter(Parameter::BallPush, ParameterType::Boolean, false);
}

void BallJumpCoReaction::AddReaction() {
    // Read once at registration, so settings changed afterwards do not move this threshold.
    const float limitJumpSpeed = ballMovement.settings().limitJumpSpeed;
    using C = CompareType;
    Register({{Parameter::BallHurt, C::BooleanFalse, {}},
              {Parameter::BallKill, C::BooleanFalse, {}},
              {Parameter::BallFlyToFinish, C::BooleanFalse, {}},
              {Parameter::JumpKey, C::Trigger, {}},
              {Parameter::OnGroundState, C::BooleanTrue, {}},
              {Parameter::LimitJumpSpeed, C::FloatLess, limitJumpSpeed},
              {Parameter::CutScene, C::BooleanFalse, {}},
              {Parameter::BallDie, C::BooleanFalse, {}},
              {Parameter::BallInWater, C::BooleanFalse, {}},
              {Parameter::BallPush, C::BooleanFalse, {}}},
             [this] { JumpAction(); });
}

void BallJumpCoReaction::UpdateParameters() {
    // Without input, OnGroundState and LimitJumpSpeed are not refreshed here and JumpKey is not
    // set.
    if (input.GetVertical() != 0) {
        isGround = IsGrounded();
        reactionController.SetBool(Parameter::OnGroundState, isGround);
        reactionController.SetTrigger(Parameter::JumpKey);
        // The speed is signed: a ball falling at -3 passes a limit of 2, and the ground condition
        // is what stops a jump in mid-air.
        reactionController.SetFloat(Parameter::LimitJumpSpeed, ballMovement.GetJumpVelocity());
    }
    if (isJumped && IsGrounded()) {
        ballDataBiding.SetAnimation("Stand_still", true);
        isJumped = false;
        if (auto* effects = Effects()) effects->PlaceJumpEffect(ballRelativePosition.PositionUnder());
    }
}

void BallJumpCoReaction::JumpAction() {
    ballDataBiding.SetAnimation(std::vector<std::string>{"Laugh", "Laugh_2", "Love", "Stand_still"}, false);
    if (auto* effects = Effects()) effects->PlaceJumpEffect(ballRelativePosition.PositionUnder());
    PlaySound(&SoundClip::BallJump);
    ballMovement.Jump();
    isJumped = true;
}

}  // namespace game
