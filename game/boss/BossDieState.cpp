/*
 * Entering this state ends the fight in one pass: the weapons are retired, the signals go out and
 * the physics is shut off, while the removal of the object waits for the die animation.
 */
#include "game/boss/BossDieState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossController.h"
#include "game/core/GameSignals.h"
#include "game/core/ProjectSignals.h"

namespace game {

void BossDieState::OnEnter() {
    BossController& boss = bossController;
    boss.RetireWeapons();
    if (engine::SignalBus* bus = boss.signalBus) {
        bus->Fire(SignalControlFinishGate(false, GATE_DELAY));
        bus->Fire(EnemyDie(boss.Reward, boss.transform().position()));
        bus->Fire(SignalProgressAchievement(AchievementType::DefeatBoss, 1, false));
    }
    // A static body no longer moves, so the boss stays where it was beaten while the animation
    // plays.
    if (boss._rigidbody2D) boss._rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
    if (boss._collider2D) boss._collider2D->SetEnabled(false);
    BossController* b = &boss;
    boss.PlayThen(boss.ANIM_DIE, [b] { b->runtime().Destroy(b->gameObject()); });
}

}  // namespace game
