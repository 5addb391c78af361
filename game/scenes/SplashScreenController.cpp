/*
 * Plays the splash pictures one at a time in a routine started from Start, then fires the scene
 * change to the main menu on the signal bus that Inject resolved.
 */
#include "game/scenes/SplashScreenController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"

namespace game {

void SplashScreenController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void SplashScreenController::Start() {
    StartRoutine(Sequence());
}

engine::Routine SplashScreenController::Sequence() {
    for (engine::CanvasGroup* screen : screens) screen->gameObject().SetActive(false);
    // One fade's length of empty screen comes first. With no pictures this wait is skipped and the
    // scene change fires straight away.
    if (!screens.empty()) co_await engine::WaitRealSeconds(timeFade);
    for (engine::CanvasGroup* screen : screens) {
        screen->gameObject().SetActive(true);
        screen->alpha = 0;
        auto alpha = [screen] { return screen->alpha; };
        auto setAlpha = [screen](float a) { screen->alpha = a; };
        engine::TweenManager& tweens = runtime().tweens();
        engine::GameObject* object = &screen->gameObject();
        tweens.Sequence()
            .Append(tweens.To<float>(alpha, setAlpha, 1, timeFade).SetEase(engine::Ease::Linear))
            .AppendInterval(timeShow)
            .Append(tweens.To<float>(alpha, setAlpha, 0, timeFade).SetEase(engine::Ease::Linear))
            .AppendCallback([object] { object->SetActive(false); })
            .SetRealTime()
            .SetOwner(Owner());
        // The tween lasts timeFade + timeShow + timeFade; the third timeFade is an empty pause
        // before the next picture. With 0.6 and 1.2 that is 2.4 s of picture in a 3.0 s wait, so a
        // change to the tween's steps needs the same change here.
        co_await engine::WaitRealSeconds(3 * timeFade + timeShow);
    }
    if (signalBus != nullptr)
        signalBus->Fire(
            SignalTransferScene(GameStatic::SCENE_NAME::SpashScreen, GameStatic::SCENE_NAME::MainMenu));
}

}  // namespace game
