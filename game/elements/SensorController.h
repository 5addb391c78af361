#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// On a trigger child of an element: the first collider to enter tells the parent's ISensorHandler,
// then the sensor switches its own object off, so it fires at most once until reactivated. Which
// layers reach it is set by the collider's layer in the template.
class SensorController : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
