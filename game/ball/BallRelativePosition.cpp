/*
 * Answers where the ball is and what surrounds it: ground, crates, water, walls and enemies.
 * SetBall stores a handle and Initialize derives the probe sizes from the ball's bounds; the
 * ground test needs those sizes, while the other queries cast rays from the centre or compare
 * positions. Each query has a fallback for a ball that is gone. A few setters change the ball's
 * state, parent and visibility.
 */
#include "game/ball/BallRelativePosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void BallRelativePosition::SetBall(Ball* target) {
    ball = target ? engine::Handle<Ball>(target, target->gameObject().Life()) : engine::Handle<Ball>();
    // A new ball may have another size, so the probes are measured again.
    initialized_ = false;
    Initialize();
}

void BallRelativePosition::Initialize() {
    Ball* b = ball.Get();
    if (!b || initialized_) return;
    const engine::Vector2 e = b->bounds().extents;
    // Bounds without height give no usable probes; initialized_ stays false, so a later call can
    // try again.
    if (e.y <= 0) return;
    initialized_ = true;
    // With extents of 0.5 the cast distance is 0.3, the box is 0.5 by 0.5 and the ray length is
    // 0.6, which reaches 0.1 past the ball's edge.
    ballBoxCastDistance = e.y * 0.5f + 0.05f;
    ballBoxCastSizeJump = {e.x, e.y};
    radius = e.y;
    radiusRaycast = e.y + 0.1f;
    contactFilter.useTriggers = false;
    contactFilter.layerMask = 0;
    if (engine::PhysicsWorld* world = World())
        contactFilter.layerMask = world->GetLayerCollisionMask(b->gameObject().layer());
}

engine::PhysicsWorld* BallRelativePosition::World() const {
    Ball* b = ball.Get();
    return b ? engine::PhysicsWorld::Find(b->runtime()) : nullptr;
}

engine::Vector2 BallRelativePosition::Center() const {
    Ball* b = ball.Get();
    return b ? b->bounds().center : engine::Vector2{};
}

// The cast of an unrotated box straight down sweeps exactly the taller box from its start to its
// end, so the overlap of that box on the shapes' true outlines is the cast, without the allowance
// for Box2D's polygon skin that the engine's box cast makes (about 0.02 more reach).
bool BallRelativePosition::IsInGround() {
    engine::PhysicsWorld* world = World();
    if (!world || !initialized_) return false;
    const engine::Vector2 center = Center();
    // For extents of 0.5 the box is 0.5 wide and 0.8 tall with its centre 0.15 below the ball's.
    // It ends 0.55 down, just 0.05 under the ball, and is narrower than the ball, so walls at its
    // sides are not taken for ground.
    const engine::Vector2 swept{ballBoxCastSizeJump.x, ballBoxCastSizeJump.y + ballBoxCastDistance};
    std::vector<engine::Collider2D*> found =
        world->OverlapBoxAll({center.x, center.y - ballBoxCastDistance * 0.5f}, swept, 0, contactFilter);
    // Not null here, because World returns a world only for a live ball.
    Ball* b = ball.Get();
    std::size_t count = 0;
    for (engine::Collider2D* collider : found) {
        // The ball's own collider never counts, even if a configuration lets the ball layer hit itself.
        if (collider == b->collider()) continue;
        // Hits beyond the array's size are counted but not stored, which prevents a write past its
        // end.
        if (count < raycastHit2Ds.size()) {
            raycastHit2Ds[count] = engine::RaycastHit2D{};
            raycastHit2Ds[count].collider = collider;
            raycastHit2Ds[count].rigidbody = collider->attachedRigidbody();
        }
        ++count;
    }
    return count > 0;
}

// Solid colliders only, except for water, which is a trigger area.
engine::RaycastHit2D BallRelativePosition::RayDown(float length, std::uint32_t mask, bool useTriggers) const {
    engine::PhysicsWorld* world = World();
    if (!world) return {};
    return world->Raycast(Center(), {0, -1}, length, engine::ContactFilter2D::Layers(mask, useTriggers));
}

bool BallRelativePosition::IsOnElement() {
    engine::RaycastHit2D hit = RayDown(radiusRaycast, elementLayer, false);
    return hit && !hit.collider->gameObject().CompareTag(TAG_NOT_ELEMENT);
}

bool BallRelativePosition::IsOnCrate() {
    engine::RaycastHit2D hit = RayDown(radiusRaycast, elementLayer, false);
    if (!hit) return false;
    engine::GameObject& object = hit.collider->gameObject();
    // The crate's position must also be lower than the ball's, so touching the ray is not enough.
    return object.CompareTag(TAG_CRATE) && object.transform().position().y < CurentPosition().y;
}

bool BallRelativePosition::IsInWaterArea() {
    // Twice the usual reach, 1.2 for extents of 0.5, so water is noticed before the ball touches
    // it. Only the nearest hit is examined, so solid terrain above the water hides it.
    engine::RaycastHit2D hit = RayDown(2 * radiusRaycast, terrianLayer, true);
    return hit && hit.collider->gameObject().CompareTag(TAG_WATER);
}

// Looks sideways for terrain first and then for elements; direction is -1 for left and 1 for
// right. Triggers do not count as obstacles.
bool BallRelativePosition::IsLimitTerrian(int direction) {
    engine::PhysicsWorld* world = World();
    if (!world) return false;
    const engine::Vector2 side{static_cast<float>(direction), 0};
    if (world->Raycast(Center(), side, radiusRaycast, engine::ContactFilter2D::Layers(terrianLayer, false)))
        return true;
    return static_cast<bool>(
        world->Raycast(Center(), side, radiusRaycast, engine::ContactFilter2D::Layers(elementLayer, false)));
}

bool BallRelativePosition::IsOnEnemy(const engine::Collider2D& enemy) const {
    // The enemy's centre must lie below the ball's lowest point: with the underside at 2.0, a
    // centre at 1.8 counts and one at 2.1 does not.
    return enemy.bounds().center.y < Bounds().min().y;
}

bool BallRelativePosition::BallIsInLeft(float x) const {
    Ball* b = ball.Get();
    if (!b) return true;
    // Equal positions count as left, as does a missing ball.
    return !(x < b->transform().position().x);
}

float BallRelativePosition::XCurentPosition() const {
    Ball* b = ball.Get();
    return b ? b->transform().position().x : 0.0f;
}

float BallRelativePosition::YCurentPosition() const {
    Ball* b = ball.Get();
    return b ? b->transform().position().y : 0.0f;
}

engine::Vector3 BallRelativePosition::CurentPosition() const {
    Ball* b = ball.Get();
    return b ? b->transform().position() : engine::Vector3{};
}

engine::Vector3 BallRelativePosition::PositionUnder() const {
    engine::Vector3 p = CurentPosition();
    // Uses the radius measured by Initialize, giving the point at the ball's underside where
    // effects are placed.
    p.y -= radius;
    return p;
}

engine::Bounds BallRelativePosition::Bounds() const {
    Ball* b = ball.Get();
    return b ? b->bounds() : engine::Bounds{};
}

engine::GameObject* BallRelativePosition::BallObject() const {
    Ball* b = ball.Get();
    return b ? &b->gameObject() : nullptr;
}

void BallRelativePosition::SetBallState(Ball::States state) {
    if (Ball* b = ball.Get()) b->state = state;
}

void BallRelativePosition::ResetParent() {
    // Detaches the ball from whatever carries it, leaving it at the root.
    if (Ball* b = ball.Get()) b->transform().SetParent(nullptr);
}

void BallRelativePosition::SetActiveDataBiding(bool isActive) {
    Ball* b = ball.Get();
    if (!b) return;
    if (engine::GameObject* display = b->dataBiding()) display->SetActive(isActive);
    // Showing the ball again does not unfreeze its body; BallMovement::MoveToCheckPoint is one
    // place that makes it dynamic again.
    if (isActive) return;
    // A hidden ball is frozen where it is: no drift, no fall, nothing to collide with it.
    if (engine::Rigidbody2D* body = b->rigidbody()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->Sleep();
    }
}

}  // namespace game
