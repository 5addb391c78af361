#pragma once

#include "game/elements/ChangeSorttingLayer.h"

namespace game {

// The zone of a water: a body in it is drawn at order 2 of "Element", behind the water.
class WaterSortingLayer : public ChangeSorttingLayer {
  public:
    static constexpr const char* SORTTING_LAYER_NAME = "Element";
    static constexpr int ORDER_LAYER = 3;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
};

}  // namespace game
