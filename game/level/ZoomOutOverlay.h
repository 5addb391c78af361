#pragma once

#include "engine/anim/AnimationTargets.h"
#include "engine/render/Renderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The level intro's cover: the world in a dark colour except for a round opening around the
// object. The opening grows with the object's scale and the cover fades with its alpha, so the
// intro's "zoomout" clip opens the view from the ball outwards.
class ZoomOutOverlay : public engine::Renderer, public engine::IAnimatedAlpha {
  public:
    static constexpr int SEGMENTS = 48;

    static void Register(engine::ComponentRegistry& registry);

    // Radius of the opening at scale 1, in world units.
    float holeRadius = 1;
    // How far out the cover reaches; past any view of the level.
    float coverRadius = 60;

    ZoomOutOverlay() { color_ = {0.04f, 0.05f, 0.09f, 1}; }

    // The opening as drawn now: holeRadius times the object's world scale.
    float OpeningRadius() const;

    engine::Bounds2D bounds() const override;
    void Draw(engine::DrawContext& context) override;
    // Opaque and reaching past the whole view, the cover hides all but the opening's square.
    bool HidesAllBut(const engine::Bounds2D& view, engine::Bounds2D& opening) const override;
    void SetAnimatedAlpha(float alpha) override { SetAlpha(alpha); }
};

}  // namespace game
