#pragma once

#include "engine/render/SpriteRenderer.h"

namespace game {

// A band of shadow along the bottom of a level, behind the terrain: where the ground has a gap it
// darkens towards the bottom, so a pit reads as a drop rather than a view of the hills.
class PitShade : public engine::SpriteRenderer {
  public:
    static constexpr float MIN_HEIGHT = 2.0f;
    static constexpr float MAX_HEIGHT = 8.0f;

    PitShade();

    // World units: from the object's position to the right, and from the level's bottom edge up.
    float width = 1;
    float height = 3;

    void Awake() override;
};

}  // namespace game
