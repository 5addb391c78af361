/*
 * Bounces the ball upward after an enemy dies or a boss is hurt. Both signals lead to Kill, which
 * raises the BallKill parameter and arms isPush; the registered reaction then launches the ball
 * once and sets isFlying. The parameter stays true, holding back the jump reaction, until
 * UpdateParameters finds the ball grounded.
 */
#include "game/ball/BallKillCoReaction.h"

#include "engine/di/SignalBus.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallMovement.h"

namespace game {

void BallKillCoReaction::Initialize() {
    BallReactionBase::Initialize();
    signalBus.Subscribe<EnemyDie>(this, &BallKillCoReaction::OnEnemyDie);
    signalBus.Subscribe<SignalBossHurt>(this, &BallKillCoReaction::OnBossHurt);
}

void BallKillCoReaction::Dispose() {
    signalBus.Unsubscribe<EnemyDie>(this, &BallKillCoReaction::OnEnemyDie);
    signalBus.Unsubscribe<SignalBossHurt>(this, &BallKillCoReaction::OnBossHurt);
}

void BallKillCoReaction::AddParameter() {
    reactionController.AddParameter(Parameter::BallKill, ParameterType::Boolean, false);
}

void BallKillCoReaction::AddReaction() {
    Register({{Parameter::BallKill, CompareType::BooleanTrue, {}}}, [this] {
        // BallKill stays true for the whole flight, so the condition alone would launch the ball
        // again; isPush limits it to one launch per Kill.
        if (!isPush) return;
        ballMovement.JumpKill();
        isPush = false;
        isFlying = true;
    });
}

void BallKillCoReaction::OnEnemyDie() {
    Kill();
}
void BallKillCoReaction::OnBossHurt() {
    Kill();
}

void BallKillCoReaction::Kill() {
    ballDataBiding.SetAnimation(std::vector<std::string>{"Cool", "Laugh_3", "Laugh", "Laugh_2"}, false);
    isPush = true;
    reactionController.SetBool(Parameter::BallKill, true);
    PlaySound(&SoundClip::KillEnemy);
}

void BallKillCoReaction::UpdateParameters() {
    // Ground contact counts only once the launch has run, so a kill made on the ground keeps its
    // pending bounce.
    if (isFlying && IsGrounded()) {
        isFlying = false;
        reactionController.SetBool(Parameter::BallKill, false);
    }
}

}  // namespace game
