#pragma once

#include "engine/core/Component.h"

namespace engine {
class BoxCollider2D;
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// A crate whose spear block pops up and sinks back on a rhythm: 1.5 s down, up in 1 s, 1.5 s up,
// down in 1 s; the first cycle waits `delayTime` seconds.
class CrateSpears : public engine::Component {
  public:
    static constexpr float TIME_DELAY = 1.5f;
    static constexpr float TIME_MOVE = 1;
    static constexpr float TOP_TARGET_POS = 1.73f;
    static constexpr float BOT_TARGET_POS = 0.58f;

    engine::Transform* spears = nullptr;
    float delayTime = 0;

    void Start() override;

  private:
    void Run();
};

// A spiked square on a chain, going up and down between where it starts and its marker.
class SquareSpears : public engine::Component {
  public:
    struct Setting {
        float speedMove = 1.5f;
    };
    static constexpr float WIDTH_CHAIN = 0.59f;

    engine::Transform* square = nullptr;
    engine::Transform* targetMove = nullptr;
    engine::SpriteRenderer* spriteRendererChain = nullptr;
    float distance = 0;
    Setting setting;
    float timeMove = 0;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

// A strip of spears rising (or sliding) out to its target and back, its shaft as long as the way.
// Set up by the PlatformSpearsMoveHorizontal above it.
class PlatformSpears : public engine::Component {
  public:
    struct Setting {
        float speedMove = 1.5f;
    };
    static constexpr float WIDTH = 1.28f;

    bool isVertical = true;
    engine::Transform* target = nullptr;
    float timeDelay = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    Setting setting;
    float posTargetMove = 0;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Seting();
};

// Holds a spear platform (its child tagged "Platform") and hands it its marker and delay.
class PlatformSpearsMoveHorizontal : public engine::Component {
  public:
    float timeDelay = 0;
    engine::Transform* target = nullptr;
    PlatformSpears* platformSpears = nullptr;

    void Start() override;
};

// A spike sliding between where it starts and its marker, along x or (isVertical) y.
class SpikesController : public engine::Component {
  public:
    struct Setting {
        float speedMove = 1.5f;
    };

    engine::Transform* spike = nullptr;
    engine::Transform* targetMove = nullptr;
    bool isVertical = false;
    float distance = 0;
    Setting setting;
    float timeMove = 0;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

void RegisterMovingSpears(engine::ComponentRegistry& registry);

}  // namespace game
