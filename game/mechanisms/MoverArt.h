#pragma once

#include <cstddef>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The pictures of the self-moving elements and their kin that the machine pictures do not cover,
// painted in code from a kind and a size: the spiked "mace", the chain weights "semicircle", "tee"
// and "triangle" (steel with warning paint), the rope "cart", and the natural kinds in wood and leaf:
// "branch", "vines" (repeated along their length), "mushroom", "boat", and the rope bridge's
// "bridgepost", "board" and "slat". Each picture is painted once
// per kind and size and then shared.
class MoverArt : public engine::SpriteRenderer {
  public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    static void Register(engine::ComponentRegistry& registry);
    static bool HasKind(const std::string& kind);

    MoverArt() { RequestSortingLayer("Element"); }

    std::string kind;
    engine::Vector2 artSize{1, 1};  // world units

    void Awake() override;
    // Shows a rectangle of `size` hung on the object at `pivot` (0..1 from the bottom-left).
    void Place(engine::Vector2 size, engine::Vector2 pivot);

  private:
    void Paint();
    engine::Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace game
