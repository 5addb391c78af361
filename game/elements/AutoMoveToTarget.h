#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

// A shuttle platform: goes back and forth between where it starts and the x of its end marker at
// `speedMove` units per second, moving its kinematic body so whatever rests on it is carried along.
// The marker is the "TargetMove" child unless the template names one.
class AutoMoveToTarget : public engine::Component {
  public:
    static constexpr const char* TAG_TARGET_MOVE = "TargetMove";
    // Float noise of the body's integration may stop it a hair short of a bound.
    static constexpr float BOUND_TOLERANCE = 1e-4f;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* targetMove = nullptr;
    float speedMove = 0;
    float rightPosition = 0;
    float leftPosition = 0;
    engine::Rigidbody2D* rigidbody2D = nullptr;
    engine::Transform* _transform = nullptr;
    bool isMoveToRight = true;
    float director = 1;

    void Start() override;
    void FixedUpdate() override;

    // False when there is no way to go: no marker, or one straight above or below the start.
    bool HasPath() const { return rightPosition - leftPosition > BOUND_TOLERANCE; }

  private:
    float CurrentX() const;
    // Heads back when it has reached the bound it was heading for.
    void Turn();
    void HeadRight(bool right);
};

}  // namespace game
