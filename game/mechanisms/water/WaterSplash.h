#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace engine

namespace game {

// A splash of the water kit: drops thrown up and bubbles sinking, from its two particle children
// "Drops" and "Bubbles". The power scales how many there are and how fast they go.
class WaterSplash : public engine::Component {
  public:
    static constexpr int MAX_DROPS = 24;
    static constexpr int MAX_BUBBLES = 16;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void PlayDrops(float power);
    void PlayBubbles(float power);

  private:
    engine::ParticleSystem* drops_ = nullptr;
    engine::ParticleSystem* bubbles_ = nullptr;
};

}  // namespace game
