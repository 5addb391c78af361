#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// The pictures of the switches, saws, spears and presses, painted in code from a kind and a size.
// Machine parts (discs, bars, rails, presses, jaws, columns, shafts, chains) are steel with rivets
// and orange and dark-grey warning stripes in both worlds; levers, buttons, spears, crates and the
// log of a log saw are wood and stone on grass maps and steel on factory maps. Shafts, chains and
// rails are tiles repeated along whatever length their element gives them. Each picture is painted
// once per kind, size, pivot and world and then shared.
class MechanismArt : public engine::SpriteRenderer {
  public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    static void Register(engine::ComponentRegistry& registry);
    static bool HasKind(std::string_view kind);
    // Pictures painted since the process started: rebuilding a level must not add to it.
    static std::size_t PaintedCount();

    MechanismArt() { RequestSortingLayer("Element"); }

    std::string kind;
    engine::Vector2 artSize{1, 1};  // world units; the tile size of repeated kinds is their own

    void Awake() override;
    // The picture is taken at the first frame: the level's world is known only once it is built.
    void Start() override;
    // Shows a rectangle of `size` hung on the object at `pivot` (0..1 from the bottom-left).
    void Place(engine::Vector2 size, engine::Vector2 pivot);

  private:
    void Paint();

    engine::Vector2 pivot_{0.5f, 0.5f};
    bool placed_ = false;
};

// Stretches the element's rail (its own MechanismArt of kind "rail") over a vertical travel from
// `fromY` to `toY`, world heights, with a little to spare at both ends.
void FitRail(engine::GameObject& element, float fromY, float toY);
// Lays the element's "Track" child (a MechanismArt) along the patrol from `a` to `b`, world points.
void FitTrack(engine::GameObject& element, engine::Vector2 a, engine::Vector2 b);

}  // namespace game
