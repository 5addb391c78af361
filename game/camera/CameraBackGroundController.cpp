/*
 * Keeps a background camera in proportion to the follow camera. Start records the camera's own
 * size, corrects for a follow camera that is already zoomed, scales the picture to the screen and
 * only then listens for zooms. From there OnZoom turns the announced targets into tweens of this
 * camera's size, worked out from the recorded one.
 */
#include "game/camera/CameraBackGroundController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

float CameraBackGroundController::BackgroundScale(float aspect, float reference) {
    // At 16:9 this formula gives 1.5 + 0.2 = 1.7, the fixed value below, so the scale doesn't jump
    // at the reference; an aspect of 2 gives about 1.89.
    if (aspect > reference) return aspect * SCALE_BACKGROUND_DEFAULT / 1.7777778f + 0.2f;
    return 1.7f;
}

void CameraBackGroundController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    // A follow camera assigned beforehand is kept.
    if (!mvCam) mvCam = container.TryResolve<IFollowCamera>();
}

void CameraBackGroundController::Start() {
    background = transform().Find("BackGround");
    _camera = gameObject().GetComponent<engine::Camera>();
    if (_camera) _orthographicSize = _camera->orthographicSize;
    baseSize_ = _orthographicSize;
    if (mvCam) {
        mvCamOrthographicSize = mvCam->currentSize();
        if (_camera)
            _camera->orthographicSize =
                _orthographicSize + (mvCam->currentSize() - mvCam->defautSize()) / DEFAUT_SCALE;
        auto [aspect, reference] = mvCam->ScaleSizeWithDeFault();
        float scale = BackgroundScale(aspect, reference);
        if (background) background->SetLocalScale({scale, scale});
    }
    if (signalBus) signalBus->Subscribe<ZoomCameraSignal>(this, &CameraBackGroundController::OnZoom);
}

void CameraBackGroundController::OnDestroy() {
    // A scene ends its bus before its objects but keeps it until they are gone; an ended bus has already
    // dropped this camera's subscriptions and takes the call as nothing to do.
    if (signalBus) signalBus->UnsubscribeAll(this);
}

void CameraBackGroundController::OnZoom(const ZoomCameraSignal& signal) {
    // With a base and a follow default of 5.4, a target of 8.4 gives 5.4 + 3 / 3 = 6.4; a target
    // of 15 gives 8.6, which is clipped to 8.
    float end = baseSize_ +
                (signal.TargetZoom - (mvCam ? mvCam->defautSize() : mvCamOrthographicSize)) / DEFAUT_SCALE;
    end = std::clamp(end, MIN_ORTHOGRAPHIC_SIZE, MAX_ORTHOGRAPHIC_SIZE);
    mvCamOrthographicSize = signal.TargetZoom;
    auto& tweens = runtime().tweens();
    // Ends a zoom still running, so two tweens don't write the size at once.
    tweens.KillByOwner(&gameObject());
    tweens
        .To<float>([this] { return _orthographicSize; },
                   [this](float size) {
                       _orthographicSize = size;
                       if (_camera) _camera->orthographicSize = size;
                   },
                   end, signal.TimeZoom)
        .SetEase(engine::Ease::Linear)
        .SetOwner(engine::tween_detail::OwnerOf(transform()));
}

}  // namespace game
