#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class CMvCamController;

// On a cart the ball can ride: landing on top of it zooms the view out to zoomOut; once the ball
// has left the cart and is no longer above it, the view zooms back in. A ball that only bumps the
// cart from the side does not zoom.
class ZoomCameraInBarrow : public engine::Component {
  public:
    static constexpr const char* TAG_BALL = "Ball";
    static constexpr float HIEGHT_CHECK = 1200;

    static void Register(engine::ComponentRegistry& registry);

    // A handle: the camera rig and the level are built apart and may not end together.
    engine::Handle<CMvCamController> mvCam;
    float radiusCheck = 1;
    float zoomOut = 7;
    float deltaPos = 0.5f;
    std::uint32_t ballLayer = 512;
    bool isCheckZoomIn = false;
    bool isCheckZoomOut = false;
    engine::Vector3 startPosition;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    // Whether the first thing straight above the cart on the ball's layer is the ball, and the
    // ball is high enough.
    bool IsBallAbove();
};

}  // namespace game
