#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class ComponentRegistry;
class SignalBus;
}  // namespace engine

namespace game {

class BallRelativePosition;

// The level intro: waits at the ball until it first rests on the ground, then opens the level with
// a zoom-out of its overlay. StartZoomOut goes out as it begins and CompleteZoomOut `timeZoomOut`
// seconds of game time later, after which the intro puts itself away.
class LoadingOutInGame : public engine::Component {
  public:
    static constexpr const char* ANIM_ZOOM_OUT = "zoomout";

    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Animator> animZoomOut;
    float timeZoomOut = 1;
    bool isZooming = false;

    engine::SignalBus* signalBus = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Starts the zoom-out unless one is running; at its end the intro is deactivated, or destroyed
    // when `isDestroy` is set.
    void ZoomOut(bool isDestroy);

  private:
    engine::Routine ZoomOutRoutine(bool isDestroy);
    void PlaceAtBall();
};

}  // namespace game
