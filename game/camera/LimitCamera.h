#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class BoxCollider2D;
class ComponentRegistry;
class SignalBus;
}  // namespace engine

namespace game {

class CMvCamController;
struct CutScene;
struct ZoomCameraSignal;

// The invisible wall at the left edge of the view, a child of the camera rig. Levels place it for
// the 1920x1080 screen; it moves so it stays at the edge on wider screens and while the view zooms,
// and lets the ball and camera through during cut scenes.
class LimitCamera : public engine::Component {
  public:
    static constexpr float TIME_DELAY_RESET = 0.5f;

    static void Register(engine::ComponentRegistry& registry);

    CMvCamController* mvCam = nullptr;
    engine::SignalBus* signalBus = nullptr;
    float localPosX = 0;
    engine::BoxCollider2D* boxCollider = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnZoom(const ZoomCameraSignal& signal);
    void OnCutScene(const CutScene& signal);
    void Place();

    engine::TweenHandle moveTween_;
    engine::TweenHandle resetCall_;
    bool subscribed_ = false;
};

}  // namespace game
