#pragma once

#include <memory>

namespace engine {
class Runtime;
class RenderSystem;
}  // namespace engine

namespace rollick {

// Everything the ball demo made that must live as long as its objects.
class BallDemo {
  public:
    virtual ~BallDemo() = default;
};

// `rollick --demo ball`: the ball cycling its expressions large, every expression side by side, and
// the 33 skins on three shelves, each labelled with its kind and price from the skin catalogue.
std::unique_ptr<BallDemo> BuildBallDemo(engine::Runtime& runtime, engine::RenderSystem& render);

}  // namespace rollick
