#pragma once

#include <functional>

#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer whose drawing is given as functions, for layers that draw their own way (skeletal
// figures, debug shapes) while still taking part in sorting, culling and visibility.
class CustomRenderer : public Renderer {
public:
    std::function<void(DrawContext&, const CustomRenderer&)> draw;
    // Defaults to a point at the object's position, so the renderer is still culled sensibly.
    std::function<Bounds2D(const CustomRenderer&)> measure;

    Bounds2D bounds() const override {
        if (measure) return measure(*this);
        Vector2 p = transform().position().XY();
        return {p, p};
    }
    void Draw(DrawContext& context) override {
        if (draw) draw(context, *this);
    }
};

}  // namespace engine
