#pragma once

#include "engine/render/Renderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class Water2DSetting;

// The picture of a water: a translucent body that reaches up to the bobbing surface of its
// buoyancy, a lighter band under the surface and a moving wave line on it, in the colours of the
// level's world. Drawn in front of whatever is in the water.
class WaterArt : public engine::Renderer {
  public:
    static constexpr float WAVE_LENGTH = 1.6f;  // units
    static constexpr float WAVE_HEIGHT = 0.06f;
    static constexpr float WAVE_SPEED = 1.2f;  // cycles per second

    static void Register(engine::ComponentRegistry& registry);

    WaterArt() { RequestSortingLayer("Element"); }

    void Awake() override;
    engine::Bounds2D bounds() const override;
    void Draw(engine::DrawContext& context) override;

    // The top of the drawn water, world y: the buoyancy's surface as it bobs now.
    float SurfaceY() const;

  private:
    Water2DSetting* setting_ = nullptr;
};

}  // namespace game
