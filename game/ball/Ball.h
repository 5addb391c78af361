/*
 * Declares the ball component with its cached parts, its life state and the draw order that other
 * classes read. The cached pointers stay null until injection or Awake finds the parts, so users
 * of the accessors must allow for null. The display child is kept as a handle and looked up again
 * on each use.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/physics/Bounds.h"
#include "game/elements/IChangeRenderLayer.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SignalBus;
class Transform;
}  // namespace engine

namespace game {

class BallDataBiding;
class BallRelativePosition;

// The component on the player's ball: owns the body, turns contacts into the ball's signals
// (hurt, water) and lets moving platforms carry the ball.
class Ball : public engine::Component, public IChangeRenderLayer {
  public:
    // Only Live lets damage through and lets ResetRender work; the other three values block both.
    enum class States { Live = 0, Die = 1, Revive = 2, Revived = 3 };
    static constexpr int ROOT_ORDER_LAYER = 0;
    static constexpr const char* DATA_BIDING_NAME = "DataBiding";

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Null when the ball has no child named DATA_BIDING_NAME or its parts have not been taken yet.
    engine::GameObject* dataBiding() const { return dataBiding_.Get(); }
    // This class only reads the state; the death and water reactions have it changed through
    // BallRelativePosition.
    States state = States::Live;

    engine::Bounds bounds() const;
    engine::Rigidbody2D* rigidbody() const { return _rigidbody2d; }
    engine::CircleCollider2D* collider() const { return collider_; }
    // The scale the body had before TakeParts zeroed it, not the one now in force.
    float configuredGravityScale() const { return gravityScale; }
    void ReSetGravity();
    void BallDame(int dame, float posXCollision, bool isJumpReserver);
    void ChangerRender(int sortingLayer, int sortingOrder) override;
    void ResetRender() override;
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    // Filled in by Start, so an earlier ResetRender uses layer 0.
    int rootSortingLayer = 0;

  private:
    void OnContactBegin(engine::Collider2D& other);
    void TakeParts();

    engine::Rigidbody2D* _rigidbody2d = nullptr;
    engine::Transform* _transform = nullptr;
    engine::CircleCollider2D* collider_ = nullptr;
    engine::SignalBus* signalBus = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    BallDataBiding* ballDataBiding = nullptr;
    float gravityScale = 1;
    // True only after both the body and the collider were found, not after a mere attempt.
    bool partsTaken_ = false;
    // The display's layer and order when it has no renderer to hold them.
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    engine::ObjectHandle dataBiding_;
};

}  // namespace game
