/*
 * Starting to move also puts the figure into its idle animation, if it has one.
 */
#include "game/boss/MoveFly.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"

namespace game {

void MoveFly::Start() {
    skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void MoveFly::StartMove(bool isAuto) {
    isMoving = true;
    isAutoMove = isAuto;
    // StartMove may come before Start, so the figure is looked up here as well.
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!skeletonAnimation) return;
    engine::TrackEntryPtr current = skeletonAnimation->state().GetCurrent(0);
    // An idle animation already on track 0 is left alone, since setting it again would restart it.
    if ((!current || current->animationName() != ANIM_IDLE) && skeletonAnimation->HasAnimation(ANIM_IDLE))
        skeletonAnimation->SetAnimation(ANIM_IDLE, true);
}

}  // namespace game
