/*
 * Keeps a ball's face busy by playing randomly picked animations one after another. A pool of
 * names is built at start and adjusted to the skin's special animations, and the skeleton's
 * Complete event drives the next step. A looping animation suspends all of this through isLoop.
 */
#include "game/ball/look/BallSkeletonGraphicAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ball/look/BallSkeletonSkin.h"

namespace game {

void BallSkeletonGraphicAnimation::Awake() {
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
}

void BallSkeletonGraphicAnimation::Start() {
    // The pool must be filled before the two calls below, as one picks from it and the other edits
    // it.
    randListAnims = randomAnims;
    if (isUsingHand)
        randListAnims.insert(randListAnims.end(), randomHandAnims.begin(), randomHandAnims.end());
    PlayRandomAnimation();
    OnChangeSkin();
}

void BallSkeletonGraphicAnimation::OnDestroy() {
    Unregister();
}

void BallSkeletonGraphicAnimation::SetAnimation(const std::string& name, bool loop) {
    // Also switches random play: true halts it, false lets the next completion carry on.
    isLoop = loop;
    if (skeleton) skeleton->SetAnimation(name, loop);
}

void BallSkeletonGraphicAnimation::SetAnimation(const std::string& name) {
    if (skeleton) skeleton->SetAnimation(name, false);
    countPlayMoreAnim = 1;
}

void BallSkeletonGraphicAnimation::PlayRandomAnimation() {
    // The empty check also guards the modulo below against zero.
    if (isLoop || randListAnims.empty()) return;
    std::string pick;
    do {
        pick = randListAnims[static_cast<std::size_t>(Draw()) % randListAnims.size()];
    } while (pick == prevAnimName && randListAnims.size() > 1);
    currentAnimName = prevAnimName = pick;
    SetAnimation(pick);
}

// Clearing both fields makes a repeated call harmless. The handler captures `this`, so it has to
// be gone before the component is.
void BallSkeletonGraphicAnimation::Unregister() {
    if (registeredOn_ && completeHandler_) registeredOn_->Complete.Remove(completeHandler_);
    registeredOn_ = nullptr;
    completeHandler_ = 0;
}

void BallSkeletonGraphicAnimation::OnChangeSkin() {
    if (isLoop || !skeleton) return;
    // Re-initialising a figure drops its handlers, so the notice is joined again after every skin.
    Unregister();
    registeredOn_ = &skeleton->state();
    completeHandler_ = registeredOn_->Complete.Add([this](engine::TrackEntry&) { OnComplete(); });
    const engine::SkeletonData* data = skeleton->skeletonData().get();
    for (auto& special : specialAnims) {
        // At most one of the two changes below runs per name, so the iterator is never used after
        // the list has changed.
        auto it = std::find(randListAnims.begin(), randListAnims.end(), special);
        bool has = SkeletonSkinHelper::Contains(data, special);
        if (has && it == randListAnims.end()) randListAnims.push_back(special);
        if (!has && it != randListAnims.end()) randListAnims.erase(it);
    }
}

// A pick sets the count to 1, so its first completion replays it and lowers the count to 0, and
// the second picks anew: each pick plays twice.
void BallSkeletonGraphicAnimation::OnComplete() {
    if (isLoop) return;
    if (countPlayMoreAnim <= 0) {
        PlayRandomAnimation();
        return;
    }
    --countPlayMoreAnim;
    if (std::find(randListAnims.begin(), randListAnims.end(), currentAnimName) != randListAnims.end()) {
        if (skeleton) skeleton->SetAnimation(currentAnimName, false);
    } else if (!randListAnims.empty()) {
        // Reached when a skin change took the current name out of the pool. The count is not
        // raised again, so this substitute plays once.
        currentAnimName = prevAnimName =
            randListAnims[static_cast<std::size_t>(Draw()) % randListAnims.size()];
        if (skeleton) skeleton->SetAnimation(currentAnimName, false);
    }
}

}  // namespace game
