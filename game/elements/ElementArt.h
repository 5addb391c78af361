#pragma once

#include <cstddef>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The picture of a level element, painted in code from its kind and size: "spikes", "crate",
// "platform", "post" (the checkpoint pole), "flag", "gate" (the finish arch), "door", "start"
// (the sign at the start marker), and the scenery "bush", "tree", "pine", "flower" (in the paint
// colour), "rock" and "fence". Crates, platforms and posts are wood on grass maps and steel on
// factory maps. Levels are rebuilt at every revive, so each picture is painted once per kind, world,
// size and colour and then shared by every element that asks for it.
class ElementArt : public engine::SpriteRenderer {
  public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    static void Register(engine::ComponentRegistry& registry);

    ElementArt() { RequestSortingLayer("Element"); }

    std::string kind;
    engine::Vector2 artSize{1, 1};  // world units
    // Drawn this much larger or smaller than painted, so scenery of one kind can vary in size without
    // a picture for each.
    float scale = 1;
    // The main colour of kinds that come in several (the flag, the flower); others keep their own palette.
    engine::Color paint{0.91f, 0.29f, 0.24f, 1};

    void Awake() override;

    // Pictures painted since the process started: rebuilding a level must not add to it.
    static std::size_t PaintedCount();
};

}  // namespace game
