/*
 * Drives a scene change behind a screen that survives it. LoadScene checks the name and starts the
 * Loading routine, which runs BeforeLoading and MainLoading in turn, waits out the minimum time
 * and then releases the new scene. The loaded listener set up in Awake answers that arrival by
 * fading out and destroying the screen. Failures take the same way out, and the failed and leaving
 * flags keep it from being taken twice.
 */
#include "game/ui/popup/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void LoadingScene::Register(engine::ComponentRegistry& registry) {
    Fields<LoadingScene>(registry, "LoadingScene")
        .Ref("canvasGroup", &LoadingScene::canvasGroup)
        .Field("animateTime", &LoadingScene::animateTime)
        .Field("fadeTime", &LoadingScene::fadeTime);
}

void LoadingScene::Awake() {
    ++live_;
    registered_ = true;
    // The screen must outlive the old scene to cover the change and fade out over the new one.
    runtime().DontDestroyOnLoad(gameObject());
    runtime().scenes().AddLoadedListener(this, [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void LoadingScene::OnEnable() {
    // Never closable: Back or a close button would stop the routine with the next scene held back.
    canClose = false;
}

void LoadingScene::OnDestroy() {
    // Only a screen counted in Awake is taken off the count, and only once.
    if (registered_) {
        --live_;
        registered_ = false;
    }
    runtime().scenes().RemoveLoadedListeners(this);
    Popup::OnDestroy();
}

bool LoadingScene::LoadScene(const std::string&, const std::string& next) {
    nextScene = next;
    isLoading = false;
    gameObject().SetActive(true);
    canClose = false;
    if (!runtime().scenes().IsRegistered(nextScene)) {
        engine::Log::Error("loading screen: there is no scene '" + nextScene + "' to load");
        failed_ = true;
        FadeOutAndLeave();
        return false;
    }
    StartRoutine(Loading());
    return true;
}

void LoadingScene::FadeCanvas(float start, float end, float time, std::function<void()> onComplete) {
    // One fade at a time: a running one would go on writing the same alpha.
    fade_.Kill();
    if (canvasGroup == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    engine::CanvasGroup* group = canvasGroup;
    group->alpha = start;
    // With no time to fade, the end value is set and the completion runs before this call returns.
    if (time <= 0) {
        group->alpha = end;
        if (onComplete) onComplete();
        return;
    }
    fade_ =
        runtime()
            .tweens()
            .To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, time)
            .SetEase(engine::Ease::Linear)
            .SetRealTime()
            .SetOwner(Owner())
            .OnComplete([onComplete] {
                if (onComplete) onComplete();
            });
}

engine::Routine LoadingScene::BeforeLoading() {
    FadeCanvas(0, 1, fadeTime, {});
    co_await engine::WaitRealSeconds(fadeTime);
    // The fade takes one fadeTime and the full screen is held for another, so at 0.5 s the load
    // starts after about 1 s.
    co_await engine::WaitRealSeconds(fadeTime);
}

bool LoadingScene::StartAsyncLoad() {
    isLoading = true;
    asyncLoad = runtime().scenes().LoadSceneAsync(nextScene);
    if (asyncLoad == nullptr) {
        isLoading = false;
        return false;
    }
    // Holds the loaded scene back until Loading() sets this to true.
    asyncLoad->allowSceneActivation = false;
    return true;
}

engine::Routine LoadingScene::MainLoading() {
    if (!StartAsyncLoad()) {
        failed_ = true;
        co_return;
    }
    co_await engine::NextFrame();
}

engine::Routine LoadingScene::Loading() {
    // Unscaled time keeps the wait running even when game time is paused.
    startTime = runtime().time().unscaledTime;
    co_await BeforeLoading();
    co_await MainLoading();
    if (failed_) {
        engine::Log::Error("loading screen: scene '" + nextScene + "' could not be loaded");
        FadeOutAndLeave();
        co_return;
    }
    while (runtime().time().unscaledTime - startTime < animateTime + fadeTime) co_await engine::EndOfFrame();
    // Cleared before the release, because OnSceneLoaded ignores arrivals while it is set. With the
    // defaults this point is reached no sooner than 1 + 0.5 = 1.5 s after the start.
    isLoading = false;
    if (asyncLoad != nullptr) asyncLoad->allowSceneActivation = true;
    co_await engine::NextFrame();
}

void LoadingScene::OnSceneLoaded(engine::Scene& scene) {
    // Only the arrival of the scene this screen is loading, released by it, and only once.
    if (leaving_ || failed_ || asyncLoad == nullptr || isLoading || scene.name() != nextScene) return;
    FadeOutAndLeave();
}

void LoadingScene::FadeOutAndLeave() {
    if (leaving_) return;
    leaving_ = true;
    runtime().scenes().RemoveLoadedListeners(this);
    // The object is destroyed only when the fade completes, or at once if there is no canvas
    // group.
    FadeCanvas(1, 0, fadeTime, [this] { runtime().Destroy(gameObject()); });
}

}  // namespace game
