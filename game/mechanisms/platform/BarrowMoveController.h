#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

// The cart of a rope cart: runs along its rope at its own speed (twice it towards the target) and
// stops when it meets terrain, its track's end posts.
class BarrowMoveController : public engine::Component {
  public:
    struct Setting {
        float speed = 75;
    };
    static constexpr const char* TERRAIN_TAG = "Terrain";

    static void Register(engine::ComponentRegistry& registry);

    engine::Rigidbody2D* bodyRigidbody = nullptr;
    engine::Transform* _transform = nullptr;
    int movement = 1;
    Setting setting;
    float speed = 0;
    bool isMove = false;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Move(int movement, bool isMoveToTarget);
    float XPosition() const;
};

}  // namespace game
