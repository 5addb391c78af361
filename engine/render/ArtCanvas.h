#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

// How a shape is filled: a flat colour or a vertical gradient, with an optional outline inside the edge.
struct ShapeStyle {
    Color fill{1, 1, 1, 1};
    bool gradient = false;
    Color fillBottom{1, 1, 1, 1};  // used when gradient is set: fill at the top, this at the bottom
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // pixels

    static ShapeStyle Flat(Color fill) { return {fill}; }
    static ShapeStyle Outlined(Color fill, Color outline, float width) {
        return {fill, false, fill, outline, width};
    }
    static ShapeStyle Gradient(Color top, Color bottom) { return {top, true, bottom}; }
};

// Draws anti-aliased vector shapes into an image, for art that is generated at load time.
// Coordinates are pixels with the origin at the top-left and y pointing down. Edges are exact
// signed distances turned into a one-pixel coverage ramp, so every shape has clean edges.
class ArtCanvas {
  public:
    ArtCanvas(int width, int height, Color clear = {0, 0, 0, 0});

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    void Circle(Vector2 center, float radius, const ShapeStyle& style);
    void Ellipse(Vector2 center, Vector2 radii, const ShapeStyle& style);
    void RoundedBox(Vector2 center, Vector2 size, float cornerRadius, const ShapeStyle& style);
    // A simple polygon (either winding); points in pixels.
    void Polygon(const std::vector<Vector2>& points, const ShapeStyle& style);
    // A segment with round caps.
    void Line(Vector2 a, Vector2 b, float width, Color color);
    // An arc of a circle, angles in degrees counter-clockwise from +x (on screen, y down, so +90 is down).
    void Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float width, Color color);
    // Fills the whole canvas top to bottom.
    void VerticalGradient(Color top, Color bottom);

    // Distance field shape: negative inside, in pixels; bounds limit the pixels visited.
    using Distance = std::function<float(Vector2)>;
    void Shape(const Distance& distance, Vector2 boundsMin, Vector2 boundsMax, const ShapeStyle& style);

    const PixelImage& image() const { return image_; }
    // The picture, its see-through pixels next to a shape given the shape's colour (still with no
    // alpha), so that scaling it with filtering does not draw a dark rim around every shape.
    PixelImage TakeImage();

  private:
    // One row of a shape, pixels x0..x1. An `exact` distance is the true distance to the edge (or,
    // past some reach, no more than it), so it changes by no more than a pixel from one pixel to the
    // next: the row leaps over pixels far outside and fills pixels deep inside without measuring them.
    void ShapeRow(int y, int x0, int x1, const Distance& distance, Vector2 boundsMin, Vector2 boundsMax,
                  const ShapeStyle& style, bool exact = false);
    void ExactShape(const Distance& distance, Vector2 boundsMin, Vector2 boundsMax, const ShapeStyle& style);

    PixelImage image_;
};

}  // namespace engine
