/*
 * Freezes the skeleton animation through its timeScale between StartMove and EndMove.
 */
#include "game/boss/MoveWithRotationAnimation.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"

namespace game {

void MoveWithRotationAnimation::StartMove(bool isAuto) {
    isMoving = true;
    isAutoMove = isAuto;
    if (isContinueAnimIdle) return;
    if (auto* figure = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true))
        figure->timeScale = 0;
}

void MoveWithRotationAnimation::EndMove() {
    MoveWithRotation::EndMove();
    // The flag must still hold the value it had in StartMove, or a frozen animation stays at scale
    // 0.
    if (isContinueAnimIdle) return;
    if (auto* figure = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true))
        figure->timeScale = 1;
}

}  // namespace game
