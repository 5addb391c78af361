/*
 * Puts two display balls into random skins and plays the loading animation while the next scene
 * loads. Register binds the scene data to the fields, and Inject has to come before Start, which
 * uses the skin controller it finds.
 */
#include "game/scenes/LoadingSceneFlash.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/skin/SkinController.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void LoadingSceneFlash::Register(engine::ComponentRegistry& registry) {
    // The first four fields are inherited; they are bound here next to the two balls this class
    // adds.
    Fields<LoadingSceneFlash>(registry, "LoadingSceneFlash")
        .Ref<engine::CanvasGroup*>("canvasGroup", &LoadingSceneFlash::canvasGroup)
        .Field<float>("animateTime", &LoadingSceneFlash::animateTime)
        .Field<float>("fadeTime", &LoadingSceneFlash::fadeTime)
        .Ref<engine::Handle<engine::Animator>>("animLoading", &LoadingSceneFlash::animLoading)
        .Ref<engine::Handle<BallSkeletonSkin>>("mainBall", &LoadingSceneFlash::mainBall)
        .Ref<engine::Handle<BallSkeletonSkin>>("mainBall2", &LoadingSceneFlash::mainBall2);
}

void LoadingSceneFlash::Inject(engine::DiContainer& container) {
    LoadingScene2::Inject(container);
    skinController = container.TryResolve<SkinController>();
}

void LoadingSceneFlash::Start() {
    for (BallSkeletonSkin* ball : {mainBall.Get(), mainBall2.Get()}) {
        if (ball == nullptr) continue;
        // Each ball draws its own name, so the two may match. Without a controller a ball keeps
        // its skin and still laughs.
        if (skinController != nullptr) ball->SetSkin(skinController->GetRandomSkinName());
        if (engine::SkeletonFigure* figure = ball->figure()) figure->SetAnimation(ANIM_BALL, true);
    }
}

engine::Routine LoadingSceneFlash::BeforeLoading() {
    // Names LoadingScene directly, so any version in LoadingScene2 is passed over.
    return LoadingScene::BeforeLoading();
}

engine::Routine LoadingSceneFlash::MainLoading() {
    // This is a plain function, not a coroutine, so the animation starts at the call, before the
    // base routine is handed back.
    PlayLoadingAnimation();
    return LoadingScene::MainLoading();
}

}  // namespace game
