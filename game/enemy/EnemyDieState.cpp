/*
 * Runs an enemy's death in one pass on entry: the kind's own hook, the reward signal, then the
 * body and collider are switched off. The object goes when the death animation completes.
 */
#include "game/enemy/EnemyDieState.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameSignals.h"
#include "game/enemy/EnemyController.h"

namespace game {

void EnemyDieState::OnEnter() {
    EnemyController& enemy = enemyController;
    enemy.OnEnterDie();
    // Fired while the object still exists, since the signal carries the reward and the place of
    // death.
    if (enemy.signalBus) enemy.signalBus->Fire(EnemyDie(enemy.Reward(), enemy.transform().position()));
    enemy.StopMove();
    if (enemy._collider2D) enemy._collider2D->SetEnabled(false);
    engine::GameObject& object = enemy.gameObject();
    engine::TrackEntryPtr entry;
    if (enemy.skeletonAnimation && enemy.skeletonAnimation->HasAnimation(ANIMATION_NAME))
        entry = enemy.skeletonAnimation->SetAnimation(ANIMATION_NAME, false);
    if (!entry) {
        // Nothing to wait for: an enemy that cannot show its death leaves at once.
        if (!object.IsDestroying()) object.runtime().Destroy(object);
        return;
    }
    engine::ObjectHandle self = object.Handle();
    // The handle is looked up again on completion, because something else may have destroyed the
    // enemy meanwhile.
    entry->Complete.Add([self](engine::TrackEntry&) {
        engine::GameObject* dying = self.Get();
        if (dying && !dying->IsDestroying()) dying->runtime().Destroy(*dying);
    });
}

}  // namespace game
