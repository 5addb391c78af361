#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/di/SignalBus.h"
#include "game/camera/IFollowCamera.h"
#include "game/core/GameSignals.h"

namespace game {

// The background camera: its picture "BackGround" is scaled to the screen, and it zooms by
// a third of the follow camera's zooms, kept between 5.4 and 8.
class CameraBackGroundController : public engine::Component {
  public:
    static constexpr float DEFAUT_SCALE = 3.0f;
    static constexpr float MAX_ORTHOGRAPHIC_SIZE = 8.0f;
    static constexpr float MIN_ORTHOGRAPHIC_SIZE = 5.4f;
    static constexpr float SCALE_BACKGROUND_DEFAULT = 1.5f;

    IFollowCamera* mvCam = nullptr;
    engine::Camera* _camera = nullptr;
    engine::SignalBus* signalBus = nullptr;
    float _orthographicSize = 0;
    float mvCamOrthographicSize = 0;
    engine::Transform* background = nullptr;

    // The picture's scale for a screen of `aspect` (width ÷ height) against `reference` (16:9).
    static float BackgroundScale(float aspect, float reference);

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnZoom(const ZoomCameraSignal& signal);
    // The camera's own size before any zoom: each zoom aims from it, so one cut short or clipped
    // leaves nothing behind for the next.
    float baseSize_ = 0;
};

}  // namespace game
