#pragma once

#include <cstddef>
#include <string>

#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The picture of a TV item: a chunky old set with two antennae whose screen shows the gift ("coin",
// "heart", "magnet"; "skin" leaves the screen to the ball drawn on it). Wooden in the grass world,
// steel blue with warning-orange trim in the factory: the world is read when the level starts, and
// each picture is painted once per kind and world.
class TVArt : public engine::SpriteRenderer {
  public:
    static constexpr float PIXELS_PER_UNIT = 160.0f;
    static constexpr float WIDTH = 1.5f, HEIGHT = 1.75f;
    // Where the screen's centre lies from the set's foot, in world units.
    static constexpr float SCREEN_X = -0.14f, SCREEN_Y = 0.65f;

    static void Register(engine::ComponentRegistry& registry);

    TVArt() { RequestSortingLayer("Element"); }

    std::string kind = "coin";

    void Start() override;

    bool factory() const { return factory_; }
    static std::size_t PaintedCount();

  private:
    bool factory_ = false;
};

}  // namespace game
