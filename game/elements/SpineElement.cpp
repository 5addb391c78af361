#include "game/elements/SpineElement.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void SpineElement::Register(engine::ComponentRegistry& registry) {
    registry.Register<SpineElement>("SpineElement");
}

void SpineElement::Awake() {
    skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    // The figure is required; a bare object gets an empty one, so plays are harmless no-ops.
    if (!skeletonAnimation) skeletonAnimation = &gameObject().AddComponent<engine::SkeletonAnimation>();
}

void SpineElement::PlayAnimation(std::string_view animation, float timeAnimdefault, float timeAnimWish,
                                 bool isRepeat) {
    if (!skeletonAnimation) Awake();
    skeletonAnimation->SetAnimation(animation, isRepeat);
    // A wished time of 0 (or a bad authored one) would make the scale infinite and the pose undefined.
    if (!(timeAnimWish > 0) || !(timeAnimdefault > 0) || !std::isfinite(timeAnimdefault / timeAnimWish)) {
        engine::Log::Warning("SpineElement on '" + gameObject().name() + "': cannot play '" +
                             std::string(animation) + "' of " + std::to_string(timeAnimdefault) + " s in " +
                             std::to_string(timeAnimWish) + " s; playing at normal speed");
        SetTimeScale(1);
        return;
    }
    SetTimeScale(timeAnimdefault / timeAnimWish);
}

void SpineElement::PlayAnimation(std::string_view animation, float timeScale, bool isRepeat,
                                 std::function<void()> action) {
    if (!skeletonAnimation) Awake();
    completeAction = std::move(action);
    if (engine::TrackEntryPtr entry = skeletonAnimation->SetAnimation(animation, isRepeat)) {
        engine::Handle<engine::Component> self = SelfHandle();
        entry->Complete.Add([self, this](engine::TrackEntry&) {
            if (!self) return;
            // Copied, so the callback may start another play that replaces it.
            if (auto action = completeAction) action();
        });
    }
    SetTimeScale(timeScale);
}

void SpineElement::SetTimeScale(float timeScale) {
    if (!skeletonAnimation) Awake();
    skeletonAnimation->timeScale = timeScale;
}

}  // namespace game
