/*
 * Carries out the ball's motions on behalf of the reactions and the level flow. The ball is held
 * through a handle and its components are looked up on each call, so calls made before a ball is
 * set, or after it is gone, do nothing or return zero. Launches share ApplyUp, Sleep and Awake
 * work as a pair through saveVelocity, and the flight to the finish hands the motion from physics
 * to tweens.
 */
#include "game/ball/BallMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/TransformTweens.h"
#include "game/ball/Ball.h"
#include "game/ball/BallDataBiding.h"

namespace game {

// Without configured Settings the defaults of zero remain, and then neither rolling nor jumping
// applies any force.
BallMovement::BallMovement(engine::DiContainer& container) : container_(&container) {
    if (const Settings* configured = container.TryResolve<Settings>()) settings_ = *configured;
}

void BallMovement::SetBall(engine::GameObject* ball) {
    ball_ = ball ? ball->Handle() : engine::ObjectHandle();
}

Ball* BallMovement::ball() const {
    engine::GameObject* object = ball_.Get();
    return object ? object->GetComponent<Ball>() : nullptr;
}

engine::Rigidbody2D* BallMovement::Body() const {
    engine::GameObject* object = ball_.Get();
    return object ? object->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void BallMovement::ApplyUp(float horizontal, float up) {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    // Clearing the vertical speed first makes each launch equally strong: a ball falling at -4 and
    // one at rest leave with the same upward speed. The horizontal speed is kept.
    ResetVelocity();
    body->AddForce({horizontal, up}, engine::ForceMode2D::Force);
}

void BallMovement::Move(int direction) {
    if (engine::Rigidbody2D* body = Body())
        body->AddForce({settings_.moveSpeed * static_cast<float>(direction), 0}, engine::ForceMode2D::Force);
}

void BallMovement::Jump() {
    ApplyUp(0, settings_.jumpSpeed);
}

void BallMovement::JumpKill() {
    ApplyUp(0, settings_.jumpKillSpeed);
}

// The direction's sign picks the side of the throw: with moveReserver 100, direction -1 gives a
// horizontal force of -100, while the upward force stays the same.
void BallMovement::JumpResever(int direction) {
    ApplyUp(settings_.moveReserver * static_cast<float>(direction), settings_.jumpReserver);
}

void BallMovement::PushUp(float push) {
    ApplyUp(0, push);
}

void BallMovement::ResetVelocity() {
    if (engine::Rigidbody2D* body = Body()) body->SetVelocity({body->velocity().x, 0});
}

void BallMovement::Rotate(int direction) {
    engine::GameObject* object = ball_.Get();
    if (!object) return;
    const float turn = -static_cast<float>(direction * settings_.moveRotate);
    // A ball with a body is turned through it, so that the simulation and the display agree; the
    // transform is written directly only when there is no body.
    if (engine::Rigidbody2D* body = Body()) {
        body->SetRotation(body->rotation() + turn);
    } else {
        object->transform().SetRotation(object->transform().rotation() + turn);
    }
}

float BallMovement::GetJumpVelocity() const {
    engine::Rigidbody2D* body = Body();
    return body ? body->velocity().y : 0.0f;
}

float BallMovement::GetMoveVelocity() const {
    engine::Rigidbody2D* body = Body();
    return body ? std::abs(body->velocity().x) : 0.0f;
}

void BallMovement::MoveToStartPoint(float x, float y) {
    engine::GameObject* object = ball_.Get();
    if (!object) return;
    Ball* b = ball();
    // The given point is where the ball's underside goes, so the centre is raised by half its
    // height: y 2 with an extent of 0.5 places the centre at 2.5.
    const float extent = b ? b->bounds().extents.y : 0.0f;
    const engine::Vector3 position{x, y + extent, 0};
    // Body and transform are both moved, so neither is left holding the old place.
    if (engine::Rigidbody2D* body = Body()) body->SetPosition({position.x, position.y});
    object->transform().SetPosition(position);
    if (b) b->ReSetGravity();
}

void BallMovement::MoveToCheckPoint(engine::Vector3 position) {
    // The count and the point are recorded even when there is no ball to move.
    ++moveToCheckPointCount;
    lastCheckPoint = position;
    engine::GameObject* object = ball_.Get();
    if (!object) return;
    Ball* b = ball();
    engine::Rigidbody2D* body = Body();
    ResetVelocity();
    if (body) {
        // A dead ball was frozen kinematic; the revived one rolls again from rest.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        // Put to sleep while it is being placed; the WakeUp further down ends this once the
        // display is ready.
        body->Sleep();
        body->SetPosition({position.x, position.y});
        body->SetRotation(0);
    }
    object->transform().SetPosition(position);
    object->transform().SetRotation(0);
    if (b && b->dataBiding()) b->dataBiding()->SetActive(true);
    // Looked up at the time of use, and skipped when the service was built without a container.
    if (BallDataBiding* display = container_ ? container_->TryResolve<BallDataBiding>() : nullptr)
        display->SetAnimation("Stand_still", true);
    if (body) body->WakeUp();
    if (b) {
        // Live first: ResetRender only acts on a live ball, and a ball that died in water is Die.
        b->state = Ball::States::Live;
        b->ResetRender();
    }
}

void BallMovement::Sleep() {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    // The velocity must be saved before it is zeroed below. Call Awake before sleeping again,
    // since a second Sleep would save the zero instead.
    saveVelocity = body->velocity();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
    body->Sleep();
}

void BallMovement::Awake() {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->WakeUp();
    // Restored last, when the body is dynamic and awake again, so the ball continues with the
    // speed it had before Sleep.
    body->SetVelocity(saveVelocity);
}

// Moves, shrinks and turns the ball together over the same second. Without a ball it returns at
// once and onFinish is not called, so callers must not rely on the callback in that case.
void BallMovement::Fly(engine::Vector2 position, std::function<void()> onFinish) {
    engine::GameObject* object = ball_.Get();
    if (!object) return;
    if (engine::Rigidbody2D* body = Body()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        // A static body is not moved by gravity or contacts, which leaves the tweens in sole
        // control of the path.
        body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    engine::TweenManager& tweens = object->runtime().tweens();
    engine::Transform& t = object->transform();
    engine::DoRotate(tweens, t, 0, TIME_FLY_TO_FINISH, engine::RotateMode::Fast);
    engine::DoScale(tweens, t, 0.0f, TIME_FLY_TO_FINISH);
    // Only the move tween carries the callback, so onFinish runs once although three tweens are
    // started.
    engine::DoMove(tweens, t, position, TIME_FLY_TO_FINISH)
        .SetEase(engine::Ease::Linear)
        .OnComplete([onFinish = std::move(onFinish)] {
            if (onFinish) onFinish();
        });
}

// Unlike the direction overload, this one animates to the angle over 0.35 seconds. With no ball,
// completeAction is not called.
void BallMovement::Rotate(float angle, std::function<void()> completeAction) {
    engine::GameObject* object = ball_.Get();
    if (!object) return;
    engine::DoRotate(object->runtime().tweens(), object->transform(), angle, 0.35f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([completeAction = std::move(completeAction)] {
            if (completeAction) completeAction();
        });
}

}  // namespace game
