#pragma once

#include <string>

#include "engine/render/FigureRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Draws the ball figure of its object (or of the given one) in the ball's look: a FigureRenderer whose
// art is BallLook for a ball of `radius` world units. Balls of the same radius and resolution share
// their pictures, so a face is painted once for all of them. With `uprightLight` the ball is drawn in
// three layers, its shading kept upright while the body, pattern and face turn with the ball.
class BallLookRenderer : public engine::FigureRenderer {
  public:
    float radius = 0.5f;
    // The most detail the pictures get; a screen that shows the ball smaller gets a coarser set
    // (a half, two thirds of this), so pictures are not painted and kept larger than they are shown.
    float pixelsPerUnit = 100;
    // A sorting layer named by a template, put in force when the renderer is created.
    std::string sortingLayer;
    bool uprightLight = true;

    void Awake() override;
    void Draw(engine::DrawContext& context) override;

    // The resolution the pictures are painted at for a screen showing `shown` pixels per world unit.
    float ArtPixelsPerUnit(float shown) const;

  private:
    void EnsureArt(float artPixelsPerUnit);
    float artRadius_ = 0, artPixels_ = 0;
    std::shared_ptr<engine::FigureArt> base_, light_;
};

// Registers "BallLookRenderer" (radius, pixelsPerUnit, sortingLayer, sortingOrder), "BallSkeletonSkin"
// and "BallSkeletonGraphicAnimation" (isUsingHand) for templates.
void RegisterBallLookComponents(engine::ComponentRegistry& registry);

}  // namespace game
