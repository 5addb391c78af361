#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The pictures of the bosses' weapons, painted in code in the world's palette: "spear" (a thorn of
// wood on grass, a steel bolt in the factory; its point up), "spikes" (a row of spikes on a footing,
// points up), "warning" (a red marker with an exclamation mark; WarningPulse makes it throb). Each
// picture is painted once per kind, size and world and shared.
class BossWeaponArt : public engine::SpriteRenderer {
  public:
    static constexpr float PIXELS_PER_UNIT = 100;

    static void Register(engine::ComponentRegistry& registry);
    static bool HasKind(const std::string& kind);

    BossWeaponArt() { RequestSortingLayer("Element"); }

    std::string kind;
    engine::Vector2 artSize{1, 1};

    void Awake() override;
    void Start() override;
};

}  // namespace game
