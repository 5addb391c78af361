#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The cage of an elevator; its chain (a child tagged "Chain") reaches up to the top.
class Elevator : public engine::Component {
  public:
    static constexpr float WIDTH_CHAIN = 0.59f;

    static void Register(engine::ComponentRegistry& registry);

    engine::SpriteRenderer* chainSpriteRenderer = nullptr;

    void Awake() override;
    void SetSizeChain(float distance);
};

}  // namespace game
