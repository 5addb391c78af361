/*
 * Runs the gate at the end of a level: it shows the next level's name, opens for the sensor,
 * reports the ball's arrival and hides or returns on request. Awake records the resting height and
 * Start the normal scale, and Apply works from both. Requests arrive as SignalControlFinishGate
 * and reach Apply at once or after a delay, while slide_ holds the slide last started.
 */
#include "game/level/FinishLevel.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/level/CreateMap.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/sound/SoundManager.h"
#include "game/level/LevelText.h"

namespace game {

void FinishLevel::Register(engine::ComponentRegistry& registry) {
    registry.Register<FinishLevel>("FinishLevel").Ref("animator", &FinishLevel::animator);
}

void FinishLevel::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    createMap = container.TryResolve<CreateMap>();
    soundManager = container.TryResolve<SoundManager>();
}

void FinishLevel::Awake() {
    collider = gameObject().GetComponent<engine::Collider2D>();
    // The place the gate is configured at; hide and show always measure from here, so repeated or
    // unpaired requests never walk the gate away from it.
    baseLocalY_ = transform().localPosition().y;
}

void FinishLevel::Start() {
    txtNextLevel = FindLevelText(gameObject());
    // On the catalogue's last level this asks for a number past the end and shows "to be
    // continued".
    if (txtNextLevel && createMap) txtNextLevel->SetText(createMap->NamePrefab(GameStatic::CUR_LEVEL + 1));
    // Read before subscribing: hiding sets the scale to zero, and a value read after that would
    // keep the gate invisible when shown.
    baseScale = transform().localScale();
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<SignalControlFinishGate>(this, &FinishLevel::OnControlFinishGate);
        subscribed_ = true;
    }
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    animkeyIsOpen = engine::Animator::StringToHash("IsOpen");
}

void FinishLevel::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    // subscribed_ is set only when there is a bus, so the pointer is not null here, but the bus
    // may already be disposed.
    if (!signalBus->IsDisposed())
        signalBus->Unsubscribe<SignalControlFinishGate>(this, &FinishLevel::OnControlFinishGate);
}

void FinishLevel::OnControlFinishGate(const SignalControlFinishGate& signal) {
    const bool isClose = signal.isClose;
    if (signal.delayTime > 0) {
        // The callback keeps its own copy of the flag, because the signal is a reference that may
        // be gone when the delay ends.
        runtime()
            .tweens()
            .DelayedCall(Owner(), signal.delayTime, engine::TimeKind::Real, [this, isClose] { Apply(isClose); });
    } else {
        Apply(isClose);
    }
}

void FinishLevel::Apply(bool isClose) {
    // A slide still running would otherwise finish later and switch the collider back on.
    slide_.Kill();
    engine::Vector3 local = transform().localPosition();
    if (isClose) {
        if (collider) collider->SetEnabled(false);
        transform().SetLocalScale({0, 0});
        // A gate that rests at 2 is parked at 17, however often it is hidden.
        transform().SetLocalPosition({local.x, baseLocalY_ + HIDE_OFFSET_Y, local.z});
        return;
    }
    transform().SetLocalScale(baseScale);
    // The trigger stays off until the slide lands, so the ball cannot enter a gate that is still
    // moving.
    if (collider) collider->SetEnabled(false);
    slide_ = engine::DoLocalMoveY(runtime().tweens(), transform(), baseLocalY_, SHOW_TIME)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] {
                     if (collider) collider->SetEnabled(true);
                 });
}

void FinishLevel::HandleEvent() {
    // The key is hashed in Start, so the sensor's call has to come after it.
    if (animator) animator->SetBool(animkeyIsOpen, true);
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().DoorOpen, 1.0f, false);
}

void FinishLevel::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(BALL_TAG)) return;
    const engine::Vector3 at = transform().position();
    if (signalBus) signalBus->Fire(FlyToFinishEvent({at.x, at.y}));
}

}  // namespace game
