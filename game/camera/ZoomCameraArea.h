#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CMvCamController;

// A trigger area of a level: the ball entering it zooms the view out to targetZoom, leaving it
// zooms back in. Its sprite only shows the area while the level is edited.
class ZoomCameraArea : public engine::Component {
  public:
    static constexpr const char* TAG_BALL = "Ball";

    static void Register(engine::ComponentRegistry& registry);

    float targetZoom = 7;
    // A handle: the camera rig and the level are built apart and may not end together.
    engine::Handle<CMvCamController> mvCam;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
