#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Draws a piece of terrain from its outline: soil under a grass lip on every face that looks up, or,
// for an open line (a ledge), a slab of soil hanging under a grass strip along it. In the factory
// world the soil is riveted steel plate, the lip a warning-orange hazard edge and a ledge a steel-blue
// girder. The world is the level's (its map's `world`, else the map type already set for the level
// number). The art is made once, when the object is created.
class TerrainArt : public engine::SpriteRenderer {
  public:
    static constexpr float PIXELS_PER_UNIT = 64.0f;
    // How deep a ledge's slab hangs under its line, in world units.
    static constexpr float LEDGE_THICKNESS = 0.7f;

    const std::vector<engine::Vector2>& points() const { return points_; }
    void SetPoints(std::vector<engine::Vector2> points) { points_ = std::move(points); }
    bool closed() const { return closed_; }
    void SetClosed(bool closed) { closed_ = closed; }

    void Awake() override;

    // The world the art was drawn for.
    bool factory() const { return factory_; }

  private:
    bool factory_ = false;
    std::vector<engine::Vector2> points_;
    bool closed_ = true;
};

}  // namespace game
