/*
 * Replaces the opening fade of the loading screen with an animator state, while the base class
 * keeps the loading, the minimum time and the exit. BeforeLoading is the only step overridden.
 */
#include "game/ui/popup/LoadingScene2.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void LoadingScene2::Register(engine::ComponentRegistry& registry) {
    Fields<LoadingScene2>(registry, "LoadingScene2")
        .Ref<engine::CanvasGroup*>("canvasGroup", &LoadingScene2::canvasGroup)
        .Field<float>("animateTime", &LoadingScene2::animateTime)
        .Field<float>("fadeTime", &LoadingScene2::fadeTime)
        .Ref("animLoading", &LoadingScene2::animLoading);
}

void LoadingScene2::PlayLoadingAnimation() {
    engine::Animator* animator = animLoading.Get();
    if (animator == nullptr) return;
    // An animateTime of 2 gives speed 0.5 from the start of the state; an animateTime of 0 gives
    // speed 1 from its end.
    animator->SetSpeed(AnimationSpeed());
    if (!animator->Play(ANIM_LOADING, AnimationStart()))
        engine::Log::Warning("loading screen: its animator has no '" + std::string(ANIM_LOADING) + "' state");
}

engine::Routine LoadingScene2::BeforeLoading() {
    // The screen is up at once; the animation plays over it.
    if (canvasGroup != nullptr) canvasGroup->alpha = 1;
    PlayLoadingAnimation();
    // One frame is enough here, so the load begins while the animation still plays; the base's
    // minimum time covers the rest.
    co_await engine::NextFrame();
}

}  // namespace game
