#pragma once

#include <string>

#include "engine/render/FigureRenderer.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Draws a boss's figure in the bosses' look: the body (part "body") or the stun effect's ring of stars
// (part "stars"). The palette is the map's world, picked at the start.
class BossLookRenderer : public engine::FigureRenderer {
  public:
    static void Register(engine::ComponentRegistry& registry);

    BossLookRenderer() { RequestSortingLayer("Default"); }

    std::string part = "body";

    void Awake() override;
    void Start() override;
};

}  // namespace game
