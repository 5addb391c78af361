#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class GameObject;
class DiContainer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Ball;
class BallDataBiding;

// Applies every motion to the ball's body: roll, jump, kill bounce, knock-back, push, the flight
// into the finish gate and the placement at start and checkpoints.
class BallMovement {
  public:
    static constexpr float TIME_FLY_TO_FINISH = 1.0f;

    // Values from configuration (GameSettingInstaller: ballSetting.movementSetting).
    struct Settings {
        float moveSpeed = 0;
        float jumpSpeed = 0;
        float jumpKillSpeed = 0;
        int moveRotate = 0;
        float jumpReserver = 0;
        float moveReserver = 0;
        float limitMoveSpeed = 0;
        float limitJumpSpeed = 0;
    };

    BallMovement() = default;
    explicit BallMovement(engine::DiContainer& container);

    // The ball object this service moves; none until the ball registers itself.
    void SetBall(engine::GameObject* ball);
    Ball* ball() const;
    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

    void Move(int direction);
    void Jump();
    void JumpKill();
    void JumpResever(int direction);
    void PushUp(float push);
    void ResetVelocity();
    // Turns the ball by -direction x moveRotate degrees.
    void Rotate(int direction);
    float GetJumpVelocity() const;
    float GetMoveVelocity() const;
    void MoveToStartPoint(float x, float y);
    // Places the ball at `position` with rotation 0, shown, awake and alive again.
    void MoveToCheckPoint(engine::Vector3 position);
    void Sleep();
    void Awake();
    void Fly(engine::Vector2 position, std::function<void()> onFinish);
    void Rotate(float angle, std::function<void()> completeAction);

    int moveToCheckPointCount = 0;
    engine::Vector3 lastCheckPoint;
    engine::Vector2 saveVelocity;

  private:
    engine::Rigidbody2D* Body() const;
    void ApplyUp(float horizontal, float up);

    Settings settings_;
    BallDataBiding* ballDataBiding_ = nullptr;
    engine::DiContainer* container_ = nullptr;
    engine::ObjectHandle ball_;
};

}  // namespace game
