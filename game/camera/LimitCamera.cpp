/*
 * Keeps a box collider at a horizontal offset that follows the view's width, shifting it left by
 * half of what the view gains. Start works out the first offset, zoom signals slide it to the next
 * one, and cut scenes turn the box into a trigger until a while after they end. localPosX is the
 * shared state: Start and the zoom tween write it, and Place applies it.
 */
#include "game/camera/LimitCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/CMvCamController.h"
#include "game/core/GameSignals.h"

namespace game {

void LimitCamera::Register(engine::ComponentRegistry& registry) {
    registry.Register<LimitCamera>("LimitCamera").Ref("mvCam", &LimitCamera::mvCam);
}

void LimitCamera::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void LimitCamera::Awake() {
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void LimitCamera::Start() {
    if (!mvCam) mvCam = gameObject().GetComponentInParent<CMvCamController>();
    if (!mvCam) mvCam = CMvCamController::FindIn(gameObject().scene());
    localPosX = transform().localPosition().x;
    // Subscribing comes before the camera check, so cut scenes still open the wall when no camera
    // was found.
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<ZoomCameraSignal>(this, &LimitCamera::OnZoom);
        signalBus->Subscribe<CutScene>(this, &LimitCamera::OnCutScene);
        subscribed_ = true;
    }
    if (!mvCam) {
        engine::Log::Warning("LimitCamera on '" + gameObject().name() + "' found no follow camera");
        return;
    }
    // The placed x is meant for the default width: with a default of 20 and a current width of 24
    // it moves by -2.
    localPosX -= 0.5f * (mvCam->GetWidth() - mvCam->DefautWidth());
    Place();
}

void LimitCamera::OnDestroy() {
    // The bus may be disposed first when a scene is torn down, and then there is nothing to
    // unsubscribe from.
    if (!subscribed_ || !signalBus || signalBus->IsDisposed()) return;
    signalBus->Unsubscribe<ZoomCameraSignal>(this, &LimitCamera::OnZoom);
    signalBus->Unsubscribe<CutScene>(this, &LimitCamera::OnCutScene);
    subscribed_ = false;
}

void LimitCamera::Place() {
    transform().SetLocalPosition({localPosX, 0, 0});
}

void LimitCamera::OnZoom(const ZoomCameraSignal& signal) {
    // Start the tween from the present offset, so a zoom that interrupts another continues without
    // a jump. From x = -10 and width 20, a zoom to width 26 ends at -13.
    if (!mvCam) return;
    // Fired before the zoom starts, so currentSize is still the size the view has now.
    const float target = localPosX - 0.5f * (mvCam->WidthOf(signal.TargetZoom) - mvCam->GetWidth());
    // Two running tweens would both write localPosX.
    moveTween_.Kill();
    moveTween_ = runtime()
                     .tweens()
                     .To<float>([this] { return localPosX; },
                                [this](float x) {
                                    localPosX = x;
                                    Place();
                                },
                                target, signal.TimeZoom)
                     .SetEase(engine::Ease::Linear)
                     .SetOwner(Owner());
}

void LimitCamera::OnCutScene(const CutScene& signal) {
    if (!boxCollider) return;
    if (signal.cutSceneState == CutSceneState::Start) {
        // A restore still pending from an earlier cut scene must not close the wall during this one.
        resetCall_.Kill();
        boxCollider->SetTrigger(true);
    } else if (signal.cutSceneState == CutSceneState::Back) {
        resetCall_.Kill();
        // The collider is tested again inside the call because it runs later. A second Back
        // restarts the delay.
        resetCall_ = runtime()
                         .tweens()
                         .DelayedCall(Owner(), TIME_DELAY_RESET, engine::TimeKind::Real, [this] {
                             if (boxCollider) boxCollider->SetTrigger(false);
                         });
    }
}

}  // namespace game
