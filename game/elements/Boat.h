#pragma once

#include "game/elements/ChangeSorttingLayer.h"

namespace game {

// A boat is drawn on the "Element" layer with the water; a ball sitting in it is kept one order
// behind the boat's front every physics step, so it looks inside the boat.
class Boat : public ChangeSorttingLayer {
  public:
    static constexpr const char* LAYER_NAME = "Element";
    static constexpr int ORDER_LAYER = 3;
    static constexpr int BALL_ORDER = 2;
    static constexpr const char* TAG_BALL = "Ball";

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace game
