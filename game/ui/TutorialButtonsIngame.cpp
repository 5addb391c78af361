/*
 * Runs the first level's tutorial: it shows a hint for left, right and jump, pulses them, and
 * hides each one when its input is first announced on the signal bus. Awake decides whether the
 * tutorial runs at all, and Start subscribes only if it does. Once all three hints are done the
 * object destroys itself, and OnDestroy ends the subscriptions.
 */
#include "game/ui/TutorialButtonsIngame.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"

namespace game {

void TutorialButtonsIngame::Register(engine::ComponentRegistry& registry) {
    registry.Register<TutorialButtonsIngame>("TutorialButtonsIngame")
        .Ref("tutLeft", &TutorialButtonsIngame::tutLeft)
        .Ref("tutRight", &TutorialButtonsIngame::tutRight)
        .Ref("tutJump", &TutorialButtonsIngame::tutJump);
}

void TutorialButtonsIngame::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void TutorialButtonsIngame::Awake() {
    if (GameStatic::CUR_LEVEL > 1) {
        // isActiveTutorial stays false on this path, so Start would not subscribe.
        runtime().Destroy(gameObject());
        return;
    }
    isActiveTutorial = true;
    for (auto* hint : {&tutLeft, &tutRight, &tutJump})
        if (auto* o = hint->Get()) o->SetActive(true);
}

void TutorialButtonsIngame::Update() {
    // The hints pulse on real time, so they still beckon while the game waits for its first input.
    const float k = 1 + PULSE * static_cast<float>(std::sin(runtime().time().unscaledTime * PULSE_SPEED));
    // All three share one factor, between 1 - PULSE and 1 + PULSE, so they beat in step.
    for (auto* hint : {&tutLeft, &tutRight, &tutJump})
        if (auto* o = hint->Get()) o->transform().SetLocalScale({k, k});
}

void TutorialButtonsIngame::Start() {
    if (!isActiveTutorial || !signalBus) return;
    signalBus->Subscribe<SignalJumpInput>(this, &TutorialButtonsIngame::OnJumpInput);
    signalBus->Subscribe<SignalMoveInput>(this, &TutorialButtonsIngame::OnMoveInput);
    subscribed_ = true;
}

void TutorialButtonsIngame::OnDestroy() {
    // Also covers a null signalBus, as subscribed_ is set only after Start has found a bus.
    if (!subscribed_) return;
    subscribed_ = false;
    // The bus may be disposed before this object goes, and then it is left alone.
    if (signalBus->IsDisposed()) return;
    signalBus->Unsubscribe<SignalJumpInput>(this, &TutorialButtonsIngame::OnJumpInput);
    signalBus->Unsubscribe<SignalMoveInput>(this, &TutorialButtonsIngame::OnMoveInput);
}

void TutorialButtonsIngame::OnJumpInput(const SignalJumpInput&) {
    Done(tutJump);
}

void TutorialButtonsIngame::OnMoveInput(const SignalMoveInput& signal) {
    // A Director of -1 finishes the left hint; anything not negative finishes the right one.
    Done(signal.Director < 0 ? tutLeft : tutRight);
}

void TutorialButtonsIngame::Done(engine::ObjectHandle& hint) {
    engine::GameObject* o = hint.Get();
    // Counts each hint once: a second press to the left finds its hint inactive and changes
    // nothing.
    if (!o || !o->activeSelf()) return;
    o->SetActive(false);
    ++countDone;
    // Reached with the third hint, when countDone goes from 2 to 3.
    if (countDone > 2) runtime().Destroy(gameObject());
}

}  // namespace game
