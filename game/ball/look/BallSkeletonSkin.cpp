/*
 * Finds the ball's figure below its object, swaps the figure's data set when a skin is asked for
 * by name, and tints it. The flags set by Awake decide which kind of figure the other methods work
 * on; an interface figure wins, and the world figure is searched for only without one. A skin
 * asked for before a figure is known is parked and replayed by Awake, the last name winning.
 */
#include "game/ball/look/BallSkeletonSkin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Renderer.h"
#include "game/ball/look/BallSkeletonGraphicAnimation.h"
#include "game/ball/look/BallSkinIndex.h"

namespace game {

void BallSkeletonSkin::Inject(engine::DiContainer& container) {
    ballSpineData = container.TryResolve<BallSpineInstaller::BallSpineData>();
}

void BallSkeletonSkin::Awake() {
    skeletonGraphic = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
    isSkeletonGraphic = skeletonGraphic != nullptr;
    if (!isSkeletonGraphic) {
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
        isSkeletonAnimation = skeletonAnimation != nullptr;
    }
    if (isWait) {
        // Cleared before the replay because SetSkin raises the flag again when Awake found no
        // figure; the name then stays parked.
        isWait = false;
        SetSkin(wishSkinName);
    }
}

engine::SkeletonFigure* BallSkeletonSkin::figure() const {
    if (isSkeletonGraphic) return skeletonGraphic;
    if (isSkeletonAnimation) return skeletonAnimation;
    return nullptr;
}

void BallSkeletonSkin::SetSkin(const std::string& nameSkin) {
    if (!isSkeletonGraphic && !isSkeletonAnimation) {
        isWait = true;
        wishSkinName = nameSkin;
        return;
    }
    // Unlike a missing figure, missing data does not park the request: it is logged and dropped.
    if (!ballSpineData || ballSpineData->ballSpines.empty()) {
        engine::Log::Error("Not inject");
        return;
    }
    int index = BallSkinIndex::IndexOf(nameSkin);
    // The name table has a fixed length but the data list need not: index 20 with only 10 sets
    // loaded falls back to set 0.
    if (index < 0 || index >= static_cast<int>(ballSpineData->ballSpines.size())) index = 0;
    auto& data = ballSpineData->ballSpines[static_cast<std::size_t>(index)];
    if (isSkeletonGraphic) {
        // New data drops the figure's tracks and handlers: what it was playing goes on in the new skin.
        std::string playing;
        bool loop = false;
        if (engine::TrackEntryPtr entry = skeletonGraphic->state().GetCurrent(0)) {
            playing = entry->animationName();
            loop = entry->loop;
        }
        skeletonGraphic->SetSkeletonData(data);
        if (!playing.empty() && skeletonGraphic->HasAnimation(playing)) skeletonGraphic->SetAnimation(playing, loop);
    } else {
        // The world figure starts the new skin with empty tracks; nothing it was playing is
        // carried over, unlike the interface figure above.
        skeletonAnimation->state().ClearTracks();
        skeletonAnimation->SetSkeletonData(data);
    }
    if (auto* animation = gameObject().GetComponent<BallSkeletonGraphicAnimation>()) {
        animation->OnChangeSkin();
        // A pick the new skin lacks left nothing playing; random play takes up again.
        if (isSkeletonGraphic && animation->started() && !skeletonGraphic->state().GetCurrent(0))
            animation->PlayRandomAnimation();
    }
}

void BallSkeletonSkin::SetMaterial(engine::Color material) {
    if (isSkeletonGraphic) {
        skeletonGraphic->color = material;
        if (auto* r = skeletonGraphic->gameObject().GetComponent<engine::Renderer>()) r->SetColor(material);
    } else if (isSkeletonAnimation) {
        if (auto* r = skeletonAnimation->gameObject().GetComponent<engine::Renderer>()) r->SetColor(material);
    }
}

}  // namespace game
