/*
 * Sets the camera's opening close-up and keeps its look-ahead in proportion while the view widens.
 * Start shrinks the view and remembers the full look-ahead, the StartZoomOut signal starts the
 * widening, and LateUpdate rescales the offset from the current size.
 */
#include "game/level/LevelIntroZoom.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/camera/CMvCamController.h"
#include "game/core/GameSignals.h"

namespace game {

void LevelIntroZoom::Inject(engine::DiContainer& container) {
    signalBus_ = container.TryResolve<engine::SignalBus>();
}

void LevelIntroZoom::Start() {
    if (auto* cam = gameObject().GetComponent<CMvCamController>()) cam->SetOrthographicSize(cam->defautSize() * closeUp);
    // The full offset is kept apart because LateUpdate overwrites followOffset; scaling the live
    // value would shrink it again each frame.
    if (auto* follow = gameObject().GetComponent<engine::VirtualCamera>()) lookAhead_ = follow->followOffset;
    if (signalBus_) {
        signalBus_->Subscribe<SignalStartGame>(this, &LevelIntroZoom::OnStartGame);
        subscribed_ = true;
    }
}

void LevelIntroZoom::OnStartGame(const SignalStartGame& signal) {
    if (signal.state != SignalStartGame::STATE::StartZoomOut) return;
    if (auto* cam = gameObject().GetComponent<CMvCamController>()) cam->ZoomIn();
}

void LevelIntroZoom::LateUpdate() {
    auto* cam = gameObject().GetComponent<CMvCamController>();
    auto* follow = gameObject().GetComponent<engine::VirtualCamera>();
    // With a normal size of 10 and a current size of 5.5, a look-ahead of (0, 2) becomes (0, 1.1).
    // The size test also prevents a division by zero.
    if (cam && follow && cam->defautSize() > 0)
        follow->followOffset = lookAhead_ * (cam->currentSize / cam->defautSize());
}

void LevelIntroZoom::OnDestroy() {
    if (subscribed_ && !signalBus_->IsDisposed())
        signalBus_->Unsubscribe<SignalStartGame>(this, &LevelIntroZoom::OnStartGame);
    subscribed_ = false;
}

}  // namespace game
