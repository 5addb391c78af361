#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/elements/IChangeRenderLayer.h"

namespace engine {
class Collider2D;
class ComponentRegistry;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BallRelativePosition;
class IInput;

// A log that rolls back under a ball pushing against a wall while standing on it: after 0.2 s of
// pushing it slides the other way at `moveSpeed`.
class MoveUnderBallRotate : public engine::Component, public IChangeRenderLayer {
  public:
    static constexpr float TIME_DELAY = 0.2f;

    static void Register(engine::ComponentRegistry& registry);

    std::uint32_t ballLayer = 512;
    IInput* input = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    engine::Rigidbody2D* rigidbody2D = nullptr;
    float moveSpeed = 2;
    engine::Collider2D* collider = nullptr;
    float countTimeDelay = 0;
    float distanceBoxCast = 0;
    engine::Vector2 sizeBoxCast{0, 0};
    engine::SpriteRenderer* spriteRenderer = nullptr;
    int rootSortingLayer = 0;
    int rootOrderLayer = 0;
    bool isMove = false;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void ChangerRender(int sortingLayer, int sortingOrder) override;
    void ResetRender() override;

    bool BallOnIt() const;

  private:
    int direction_ = 0;
};

}  // namespace game
