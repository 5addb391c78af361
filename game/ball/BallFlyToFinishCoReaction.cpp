/*
 * Flies the ball to the finish and then reports the win. The fly signal starts the sound, movement
 * and animation together, and the movement's end callback, FinishFly, gathers the stars and coins
 * and fires FinishEvent. The isFlying flag links the two halves.
 */
#include "game/ball/BallFlyToFinishCoReaction.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallMovement.h"
#include "game/core/ILevelStars.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/UserCoinInGame.h"

namespace game {

void BallFlyToFinishCoReaction::Initialize() {
    BallReactionBase::Initialize();
    signalBus.Subscribe<FlyToFinishEvent>(this, &BallFlyToFinishCoReaction::OnFlyToFinish);
}

void BallFlyToFinishCoReaction::Dispose() {
    isFlying = false;
    signalBus.Unsubscribe<FlyToFinishEvent>(this, &BallFlyToFinishCoReaction::OnFlyToFinish);
}

void BallFlyToFinishCoReaction::OnFlyToFinish(const FlyToFinishEvent& signal) {
    // A repeated signal during the flight must not restart it. In this class only Dispose clears
    // the flag, so it stays set after landing too.
    if (isFlying) return;
    PlaySound(&SoundClip::FlyInDoor);
    reactionController.SetBool(Parameter::BallFlyToFinish, true);
    ballMovement.Fly(signal.PosFinish, [this] { FinishFly(); });
    ballDataBiding.SetAnimation(std::vector<std::string>{"Cool", "Like", "Wow", "Glanced"}, true);
    isFlying = true;
}

void BallFlyToFinishCoReaction::FinishFly() {
    // Disposal clears isFlying: a flight that outlives its scene wins nothing.
    if (!isFlying) return;
    auto* stars = container.TryResolve<ILevelStars>();
    auto* coins = container.TryResolve<UserCoinInGame>();
    // A missing star or coin model counts as zero, so the level can still be won without them.
    signalBus.Fire(FinishEvent(true, GameStatic::CUR_LEVEL, stars ? stars->NumberStar() : 0,
                               coins ? coins->CoinCollect : 0, coins ? coins->GoldCollect : 0,
                               GameStatic::IS_LOSE_HEART));
}

}  // namespace game
