#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/FigureArt.h"
#include "engine/render/FigureRenderer.h"

namespace game {

struct MotionComfort;

// The short effects drawn by code: the jump puff ("jump"), the death burst ("dead") and
// the coin sparkle ("coin"), chosen by the figure data's kind and coloured by its style.
class EffectLook {
  public:
    // Paints the pose over the whole canvas, the effect's centre in the middle.
    static void Paint(engine::ArtCanvas& canvas, const engine::FigurePose& pose);
    // A FigureArt for effects `size` world units across.
    static std::shared_ptr<engine::FigureArt> MakeArt(float size, float pixelsPerUnit = 100);
};

// Draws the effect figure of its object in the effects' look; effects of one size share pictures.
class EffectLookRenderer : public engine::FigureRenderer {
  public:
    float size = 2;
    float pixelsPerUnit = 100;
    // A sorting layer named by a template, put in force when the renderer is created.
    std::string sortingLayer;
    // The player's shake step dims the flashing effects (the death burst).
    const MotionComfort* comfort = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Draw(engine::DrawContext& context) override;

  private:
    float artSize_ = 0, artPixels_ = 0;
};

}  // namespace game
