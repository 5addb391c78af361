#pragma once

#include <memory>

namespace engine {
class Runtime;
class RenderSystem;
}  // namespace engine

namespace rollick {

// Everything the render demo made that must live as long as its objects (art, helper systems).
class RenderDemo {
public:
    virtual ~RenderDemo() = default;
};

// `rollick --demo render`: a ball rolls over scrolling grass hills with parallax backgrounds,
// coins, laser beams, particles, world and screen text, followed by a shaking camera.
std::unique_ptr<RenderDemo> BuildRenderDemo(engine::Runtime& runtime, engine::RenderSystem& render);

}  // namespace rollick
