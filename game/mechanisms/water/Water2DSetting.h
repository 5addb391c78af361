#pragma once

#include "engine/core/Component.h"

namespace engine {
class BoxCollider2D;
class BuoyancyEffector2D;
class ComponentRegistry;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// Lays a water rectangle out from its scale: the physics child (trigger box and buoyancy) and the
// sorting child keep world size whatever the water's scale, the box fills the water and its top is
// the surface. Water shallower than 5 units is deepened to 5.
class Water2DSetting : public engine::Component {
  public:
    static constexpr float DELTA_DEFAULT_SCALE = -0.5f;
    static constexpr float MIN_DEFAULT_SCALE = 5;

    static void Register(engine::ComponentRegistry& registry);

    engine::GameObject* water2DPhysics = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::BuoyancyEffector2D* buoyancyEffector = nullptr;
    engine::GameObject* water2DSortingLayer = nullptr;
    engine::ParticleSystem* bubbleParticleSystem = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Applies the layout to the current scale.
    void Layout();

  private:
    void FindParts();
};

}  // namespace game
