/*
 * Sinks the ball in water and ends the sinking with a single hurt. The water signal only stores
 * its data; UpdateParameters then decides whether the ball is really under and raises BallInWater,
 * whose reaction is SinkAction. That starts the animation, waits out the delay and deals the
 * damage, and the revive signal clears it all for the next fall.
 */
#include "game/ball/BallCollisionWaterCoReaction.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/BallMovement.h"
#include "game/economy/UserHeartInGame.h"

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

void BallCollisionWaterCoReaction::UpdateParameters() {
    if (isCollisionWater) {
        // A ball with nothing under it is in the water at once. One on an element only enters the
        // watched area and is tested again on later calls.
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
    // The surface height stays as the signal gave it, while the ball's centre is read anew. With
    // the surface at 3.0, a centre at 3.1 sinks (3.0 > 2.9), but one at 3.3 is still watched (3.0
    // is not above 3.1).
    if (boundMaxY > ballRelativePosition.Bounds().center.y - 0.2f) {
        isInWater = true;
        isInWaterArea = false;
    }
    if (!ballRelativePosition.IsInWaterArea()) isInWaterArea = false;
    if (isInWater) {
        // The flag is used up here, while the parameter stays set until the revive, which keeps
        // the sinking going.
        reactionController.SetBool(Parameter::BallInWater, true);
        isInWater = false;
    }
}

void BallCollisionWaterCoReaction::SinkAction() {
    if (!isCallAnimation) {
        ballMovement.Rotate(0.0f, [this] { ballDataBiding.SetAnimation("Die_In_Water", true); });
        // Leaving Live stops further contacts from hurting the ball while it sinks.
        ballRelativePosition.SetBallState(Ball::States::Die);
        isCallAnimation = true;
    }
    // Each call adds one fixed step, so with steps of 0.02 the damage comes after about 75 calls.
    if (countTimeDelayToDie < TIME_DELAY_TO_DIE) {
        countTimeDelayToDie += FixedDelta();
        return;
    }
    if (isCallDame) return;
    isCallDame = true;
    // A sunk ball loses the heart it is on, whatever the water's damage: the hurt empties the blood
    // left, so the heart model spends the heart (and marks it lost) and decides between revival and
    // loss exactly as for any other death.
    auto* hearts = container.TryResolve<UserHeartInGame>();
    // Damage 1 against 3 blood left is raised to 3, while damage 5 stays 5. The last argument is
    // false, so the hurt reaction makes no knockback jump.
    signalBus.Fire(BallHurt(hearts ? std::max(dame, hearts->Blood) : dame, 0, false));
    // Without a heart model (a bare ball stage) nothing else would end the sinking.
    if (!hearts && !GetBool(Parameter::BallDie)) signalBus.Fire<BallDie>();
}

// The one-time flags must be cleared along with the parameter, or the next fall would sink with no
// animation and no damage.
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
