#pragma once

#include "game/elements/ChangeSorttingLayer.h"

namespace game {

// A tree drawn in front of the bodies passing it: the zone takes the tree's own sprite layer and
// order, and applies itself again every physics step, so a body that reset its layer meanwhile
// (a revive, another zone) is drawn behind the tree again.
class TreeFrontOfBall : public ChangeSorttingLayer {
  public:
    static void Register(engine::ComponentRegistry& registry);

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace game
