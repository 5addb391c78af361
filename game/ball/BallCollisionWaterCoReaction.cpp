#include "game/ball/BallCollisionWaterCoReaction.h"

#include "engine/di/SignalBus.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallCollisionWaterCoReaction::Initialize() {
    BallReactionBase::Initialize();
    signalBus.Subscribe<BallCollisionWater>(this, &BallCollisionWaterCoReaction::OnCollisionWater);
    signalBus.Subscribe<BallRevived>(this, &BallCollisionWaterCoReaction::OnBallRevived);
}

void BallCollisionWaterCoReaction::Dispose() {
    signalBus.Unsubscribe<BallCollisionWater>(this, &BallCollisionWaterCoReaction::OnCollisionWater);
    signalBus.Unsubscribe<BallRevived>(this, &BallCollisionWaterCoReaction::OnBallRevived);
}

void BallCollisionWaterCoReaction::AddParameter() {
    reactionController.AddParameter(Parameter::BallInWater, ParameterType::Boolean, false);
}

void BallCollisionWaterCoReaction::AddReaction() {
    Register({{Parameter::BallInWater, CompareType::BooleanTrue, {}}}, [this] { SinkAction(); });
}

void BallCollisionWaterCoReaction::OnCollisionWater(const BallCollisionWater& signal) {
    isCollisionWater = signal.IsEnter;
    boundMaxY = signal.BoundMaxY;
    dame = signal.WaterDame;
}

void BallCollisionWaterCoReaction::Tick() {
    if (isCollisionWater) {
        if (!ballRelativePosition.IsOnElement()) isInWater = true;
        isInWaterArea = true;
        isCollisionWater = false;
    } else if (!isInWaterArea) {
        if (isInWater) {
            reactionController.SetBool(Parameter::BallInWater, true);
            isInWater = false;
        }
        return;
    }
    if (boundMaxY > ballRelativePosition.Bounds().center.y - 0.2f) {
        isInWater = true;
        isInWaterArea = false;
    }
    if (!ballRelativePosition.IsInWaterArea()) isInWaterArea = false;
    if (isInWater) {
        reactionController.SetBool(Parameter::BallInWater, true);
        isInWater = false;
    }
}

void BallCollisionWaterCoReaction::SinkAction() {
    if (!isCallAnimation) {
        ballMovement.Rotate(0.0f, [this] { ballDataBiding.SetAnimation("Die_In_Water", true); });
        ballRelativePosition.SetBallState(Ball::States::Die);
        isCallAnimation = true;
    }
    if (countTimeDelayToDie < TIME_DELAY_TO_DIE) {
        countTimeDelayToDie += FixedDelta();
        return;
    }
    if (isCallDame) return;
    isCallDame = true;
    signalBus.Fire(BallHurt(dame, 0, false));
    // Whatever the water's damage, a sunk ball dies, so the level can go on (revive or loss).
    if (!GetBool(Parameter::BallDie)) signalBus.Fire<BallDie>();
}

void BallCollisionWaterCoReaction::OnBallRevived() {
    reactionController.SetBool(Parameter::BallInWater, false);
    isCollisionWater = false;
    isInWater = false;
    boundMaxY = 0;
    isInWaterArea = false;
    countTimeDelayToDie = 0;
    dame = 0;
    isCallDame = false;
    isCallAnimation = false;
}

}  // namespace game
