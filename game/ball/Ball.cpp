/*
 * Turns the ball's physics contacts into signals and keeps its body settings and draw order.
 * Inject looks up the services and takes the body parts, then hands the ball to the movement,
 * position and display helpers. Solid and trigger contacts both end in OnContactBegin, which fires
 * a hurt or water signal or attaches the ball to a carrier. The state field, changed from outside
 * this class, decides whether damaging contacts still count.
 */
#include "game/ball/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallRelativePosition.h"
#include "game/elements/IDealDamage.h"
#include "game/ball/ParentController.h"
#include "game/ball/BallMovement.h"
#include "game/core/GameSignals.h"

namespace game {

namespace {

// The damage component of an object, if it has one.
IDealDamage* DamageOf(engine::GameObject& object) {
    // The first match wins, so with two damage components on one object only the earlier one in
    // the list counts.
    for (const auto& component : object.components())
        if (auto* damage = dynamic_cast<IDealDamage*>(component.get())) return damage;
    return nullptr;
}

engine::Collider2D* FirstCollider(engine::GameObject& object) {
    return object.GetComponent<engine::Collider2D>();
}

}  // namespace

void Ball::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
    ballDataBiding = container.TryResolve<BallDataBiding>();
    // The parts must be taken before the helpers get the ball: BallDataBiding::SetBall reads the
    // display handle at once, and TakeParts is what fills it.
    TakeParts();
    if (auto* movement = container.TryResolve<BallMovement>()) movement->SetBall(&gameObject());
    if (ballRelativePosition) ballRelativePosition->SetBall(this);
    if (ballDataBiding) ballDataBiding->SetBall(this);
}

void Ball::TakeParts() {
    // Both Inject and Awake call this. A second full pass would read back the zeroed gravity: a
    // body set to 3 is saved as 3 and then zeroed, and a repeat would save 0, so ReSetGravity
    // could no longer make the ball fall.
    if (partsTaken_) return;
    _rigidbody2d = gameObject().GetComponent<engine::Rigidbody2D>();
    collider_ = gameObject().GetComponent<engine::CircleCollider2D>();
    _transform = &transform();
    // With the body or the circle collider missing the flag stays false, so a later call tries
    // again; gravity and the display are left untouched until then.
    if (!_rigidbody2d || !collider_) return;
    partsTaken_ = true;
    // The ball hangs still until the level places it (MoveToStartPoint gives the gravity back).
    gravityScale = _rigidbody2d->gravityScale();
    _rigidbody2d->SetGravityScale(0);
    if (engine::GameObject* display = gameObject().FindChild(DATA_BIDING_NAME))
        dataBiding_ = display->Handle();
}

void Ball::Awake() {
    TakeParts();
}

void Ball::Start() {
    // The display's layer at start is the root layer; without a renderer it is the default layer.
    rootSortingLayer = 0;
    if (engine::GameObject* display = dataBiding())
        if (auto* renderer = display->GetComponentInChildren<engine::Renderer>(true))
            rootSortingLayer = renderer->sortingLayerID();
}

void Ball::OnDestroy() {
    // The firing code checks for null, so a contact reported after this point sends no signal.
    signalBus = nullptr;
}

engine::Bounds Ball::bounds() const {
    return collider_ ? collider_->bounds() : engine::Bounds{};
}

void Ball::ReSetGravity() {
    if (_rigidbody2d) _rigidbody2d->SetGravityScale(gravityScale);
}

void Ball::BallDame(int dame, float posXCollision, bool isJumpReserver) {
    if (signalBus) signalBus->Fire(BallHurt(dame, posXCollision, isJumpReserver));
}

void Ball::ChangerRender(int sortingLayer, int sortingOrder) {
    // Stored even when there is no display, so the getters report the last order asked for.
    sortingLayer_ = sortingLayer;
    sortingOrder_ = sortingOrder;
    if (engine::GameObject* display = dataBiding()) {
        for (auto* renderer : display->GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->SetSortingLayerID(sortingLayer);
            renderer->SetSortingOrder(sortingOrder);
        }
    }
}

void Ball::ResetRender() {
    // Die, Revive and Revived all stop here, and the ball keeps the layer and order it was last
    // given.
    if (state != States::Live) return;
    ChangerRender(rootSortingLayer, ROOT_ORDER_LAYER);
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) OnContactBegin(*collision.collider);
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    OnContactBegin(other);
}

void Ball::OnContactBegin(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    // Damage is looked at before carrying, and this branch returns on every path, so an object
    // that deals damage never becomes the ball's parent.
    if (IDealDamage* damage = DamageOf(object)) {
        // A dying ball (sinking, or killed and waiting for its revive) is hurt no more, so one
        // death never spends a second heart.
        if (state != States::Live) return;
        const float x = object.transform().position().x;
        if (object.CompareTag("Enemy")) {
            if (ballRelativePosition && ballRelativePosition->IsOnEnemy(other)) return;
        } else if (object.CompareTag("Water")) {
            // The surface is the top of the object's own collider, with the touched collider as
            // the fallback. Water sends its own signal instead of a hurt, because the water
            // reaction decides later whether the ball sinks.
            engine::Collider2D* waterCollider = FirstCollider(object);
            const float top = (waterCollider ? waterCollider : &other)->bounds().max().y;
            if (signalBus) signalBus->Fire(BallCollisionWater(true, top, damage->DealDame()));
            return;
        } else if (object.CompareTag("Bullet")) {
            // Compares the ball's lowest point with the bullet's position: a ball whose bottom is
            // at 2.1 is above a bullet at 2.0, and is spared if it also stands on an element; at
            // 1.9 it is hurt.
            const bool above = bounds().min().y > object.transform().position().y;
            if (above && ballRelativePosition && ballRelativePosition->IsOnElement()) return;
        }
        BallDame(damage->DealDame(), x, true);
        return;
    }
    if (!object.GetComponent<ParentController>()) return;
    // Only a ball on top is carried, with 0.2 of tolerance for overlap. For a platform top at 5.0,
    // a ball bottom at 4.85 attaches, while one at 4.7 is a side contact and does not.
    if (bounds().min().y >= other.bounds().max().y - 0.2f) transform().SetParent(&object.transform());
}

void Ball::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!collision.collider) return;
    engine::GameObject& object = collision.collider->gameObject();
    if (!object.GetComponent<ParentController>()) return;
    // Only the carrier being left lets go; ending a side contact with another platform does not.
    if (transform().parent() == &object.transform()) transform().SetParent(nullptr);
}

}  // namespace game
