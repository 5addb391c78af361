#pragma once

#include <memory>
#include <optional>

#include "engine/anim/SkeletonFigure.h"
#include "engine/render/FigureArt.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the current pose of a skeletal figure (its animation at its time, in its skin) through a
// FigureArt, placed by the object's transform like a sprite. The figure is the one given, or else
// the first SkeletonFigure of the renderer's own object.
class FigureRenderer : public Renderer {
  public:
    FigureRenderer() = default;
    explicit FigureRenderer(std::shared_ptr<FigureArt> art) : art_(std::move(art)) {}

    const std::shared_ptr<FigureArt>& art() const { return art_; }
    void SetArt(std::shared_ptr<FigureArt> art) { art_ = std::move(art); }
    void SetFigure(SkeletonFigure* figure) { figure_ = figure; }
    SkeletonFigure* figure() const;

    bool flipX = false, flipY = false;
    // Drawn size in world units (pixels on screen); by default the art's size.
    Vector2 size() const;
    void SetSize(Vector2 size) { size_ = size; }

    // What would be drawn now; an empty pose without a figure.
    FigurePose pose() const;

    Bounds2D bounds() const override;
    void Draw(DrawContext& context) override;

  private:
    std::shared_ptr<FigureArt> art_;
    SkeletonFigure* figure_ = nullptr;
    std::optional<Vector2> size_;
};

}  // namespace engine
