/*
 * Collects the questions gameplay code asks about the ball, from what it stands on to where it is,
 * behind one injectable object that can exist before the ball does. Initialize and SetBall both
 * lead to the extents being taken, and the cast sizes and contact filter are state kept between
 * queries. Changes to the ball, such as SetBallState, go through the same object.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/ball/Ball.h"

namespace engine {
class Collider2D;
class DiContainer;
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace game {

// Answers every question about the ball's surroundings with short casts from its collider.
class BallRelativePosition : public engine::IInitializable {
  public:
    // Length of raycastHit2Ds, so one cast can store at most 16 hits there.
    static constexpr int MAX_HIT_LEGHT = 16;
    static constexpr const char* TAG_CRATE = "Crate";
    static constexpr const char* TAG_NOT_ELEMENT = "NotElement";
    static constexpr const char* TAG_WATER = "Water";
    // A single bit, 1 << 11, as terrianLayer is 1 << 10; joining the two with | gives 3072, a mask
    // that covers both.
    static constexpr std::uint32_t elementLayer = 2048;
    static constexpr std::uint32_t terrianLayer = 1024;

    BallRelativePosition() = default;
    explicit BallRelativePosition(engine::DiContainer&) {}

    // Takes the extents once; also done when the ball registers after initialization.
    void Initialize() override;
    void SetBall(Ball* ball);

    bool IsInGround();
    bool IsOnElement();
    bool IsOnCrate();
    bool IsInWaterArea();
    // The crate spin passes its horizontal input here and skips the call when that input is zero.
    bool IsLimitTerrian(int direction);
    bool IsOnEnemy(const engine::Collider2D& enemy) const;
    bool BallIsInLeft(float x) const;
    float XCurentPosition() const;
    float YCurentPosition() const;
    engine::Vector3 CurentPosition() const;
    engine::Vector3 PositionUnder() const;
    engine::Bounds Bounds() const;
    engine::GameObject* BallObject() const;
    game::Ball* GetBall() const { return ball.Get(); }
    void SetBallState(Ball::States state);
    void ResetParent();
    void SetActiveDataBiding(bool isActive);

    float ballBoxCastDistance = 0;
    engine::Vector2 ballBoxCastSizeJump;
    float radius = 0;
    float radiusRaycast = 0;
    engine::ContactFilter2D contactFilter;

  private:
    engine::PhysicsWorld* World() const;
    engine::Vector2 Center() const;
    engine::RaycastHit2D RayDown(float length, std::uint32_t mask, bool useTriggers) const;

    engine::Handle<game::Ball> ball;
    std::array<engine::RaycastHit2D, MAX_HIT_LEGHT> raycastHit2Ds{};
    bool initialized_ = false;
};

}  // namespace game
