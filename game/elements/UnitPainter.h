#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/ArtCanvas.h"

namespace game {

// Paints in world units measured from the picture's bottom-left corner, y up, onto a canvas whose
// pixels run the other way; the art of each family adds its own figures on top.
class UnitPainter {
  public:
    UnitPainter(engine::Vector2 size, float pixelsPerUnit)
        : w(size.x),
          h(size.y),
          ppu_(pixelsPerUnit),
          canvas_(std::max(1, int(std::lround(size.x * pixelsPerUnit))),
                  std::max(1, int(std::lround(size.y * pixelsPerUnit)))) {}

    const float w, h;

    engine::Vector2 P(float x, float y) const { return {x * ppu_, (h - y) * ppu_}; }
    void Box(float x0, float y0, float x1, float y1, float radius, const engine::ShapeStyle& style) {
        canvas_.RoundedBox(P((x0 + x1) / 2, (y0 + y1) / 2), {(x1 - x0) * ppu_, (y1 - y0) * ppu_}, radius * ppu_,
                           style);
    }
    void Poly(const std::vector<engine::Vector2>& points, const engine::ShapeStyle& style) {
        std::vector<engine::Vector2> px;
        for (auto p : points) px.push_back(P(p.x, p.y));
        canvas_.Polygon(px, style);
    }
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color) {
        canvas_.Line(P(a.x, a.y), P(b.x, b.y), width * ppu_, color);
    }
    void Circle(float x, float y, float radius, const engine::ShapeStyle& style) {
        canvas_.Circle(P(x, y), radius * ppu_, style);
    }
    void Ellipse(float x, float y, engine::Vector2 radii, const engine::ShapeStyle& style) {
        canvas_.Ellipse(P(x, y), radii * ppu_, style);
    }
    void Arc(float x, float y, float radius, float from, float to, float width, engine::Color color) {
        canvas_.Arc(P(x, y), radius * ppu_, from, to, width * ppu_, color);
    }
    // A distance field given in units, over the box [x0, x1] x [y0, y1].
    void Shape(const std::function<float(engine::Vector2)>& distance, float x0, float y0, float x1, float y1,
               const engine::ShapeStyle& style) {
        canvas_.Shape([&](engine::Vector2 px) { return distance({px.x / ppu_, h - px.y / ppu_}) * ppu_; },
                      P(x0, y1), P(x1, y0), style);
    }

    engine::PixelImage Take() { return canvas_.TakeImage(); }

  private:
    float ppu_;
    engine::ArtCanvas canvas_;
};

}  // namespace game
