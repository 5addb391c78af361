/*
 * Start fixes a patrol span from two x positions, the square's own and its marker's, and Move then
 * passes the movement component a sign that flips at either end or at an obstacle. HeadTo keeps
 * the two heading flags and that sign in step, so they should be changed through it. Without a
 * marker Move returns before asking for motion.
 */
#include "game/enemy/SquareEnemyMoveController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/enemy/SquareEnemyMovement.h"

namespace game {

void SquareEnemyMoveController::Register(engine::ComponentRegistry& registry) {
    registry.Register<SquareEnemyMoveController>("SquareEnemyMoveController")
        .Ref("target", &SquareEnemyMoveController::target);
}

void SquareEnemyMoveController::HeadTo(bool toMax) {
    isMoveToMax = toMax;
    isMoveToMin = !toMax;
    movement = toMax ? 1 : -1;
}

void SquareEnemyMoveController::Start() {
    enemyMovement = gameObject().GetComponent<SquareEnemyMovement>();
    _transform = &transform();
    dir = {1, 0};
    // A target set by the template wins; the tag search and then the name search run only while it
    // is null.
    if (!target)
        target = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(&gameObject(),
                                                                                      TARGET_NAME, true);
    // Map markers arrive named after their kind rather than tagged.
    if (!target)
        if (engine::GameObject* marker = gameObject().FindChild(TARGET_NAME)) target = &marker->transform();
    const float x = _transform->position().x;
    if (!target) {
        engine::Log::Warning("SquareEnemy '" + gameObject().name() + "' has no " + TARGET_NAME +
                             " marker; it stays where it is");
        limitMin = limitMax = x;
        HeadTo(true);
    } else {
        hasPatrol_ = true;
        // Read once, so the span stays put whatever the marker does later.
        const float targetX = target->position().x;
        // A square at 5 with its marker at 2 patrols 2 to 5 and sets off left; a marker at 9 gives
        // 5 to 9 and a start to the right.
        if (targetX < x) {
            limitMin = targetX;
            limitMax = x;
            HeadTo(false);
        } else {
            limitMin = x;
            limitMax = targetX;
            HeadTo(true);
        }
        target->gameObject().SetActive(false);
    }
    const auto* collider = gameObject().GetComponent<engine::Collider2D>();
    distanceTarget = (collider ? collider->bounds().extents.x : 0.0f) + LOOK_AHEAD;
}

bool SquareEnemyMoveController::IsBlocked() const {
    const engine::Vector3 at = transform().position();
    const engine::Vector2 origin{at.x, at.y};
    // dir stays at {1, 0} and does not turn with the rolling body, so the sign alone picks the
    // side.
    const engine::Vector2 ahead = dir * static_cast<float>(movement);
    return HitsOther(origin, ahead, distanceTarget, ELEMENT_LAYER_MASK) ||
           HitsOther(origin, ahead, distanceTarget, ENEMY_LAYER_MASK) ||
           HitsOther(origin, ahead, distanceTarget, TERIAN_LAYER_MASK);
}

void SquareEnemyMoveController::Move() {
    if (!hasPatrol_) return;
    const float x = transform().position().x;
    if (isMoveToMax && (x >= limitMax || IsBlocked())) HeadTo(false);
    // Runs on the heading the line above may just have set. A square blocked on both sides turns
    // twice here and ends the step heading for the maximum again.
    if (isMoveToMin && (x <= limitMin || IsBlocked())) HeadTo(true);
    if (enemyMovement) enemyMovement->Move(movement);
}

}  // namespace game
