/*
 * Slides a body opposite to the horizontal input once a ball on top of it has been pushing long
 * enough. Update works out from the input, BallOnIt and IsLimitTerrian whether to move, and stores
 * the result in isMove and direction_; FixedUpdate applies it to the body in physics steps. Start
 * measures the collider for the cast in BallOnIt and remembers the sprite's sorting values, which
 * ResetRender restores after ChangerRender.
 */
#include "game/mechanisms/mover/MoveUnderBallRotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/IInput.h"

namespace game {

void MoveUnderBallRotate::Register(engine::ComponentRegistry& registry) {
    registry.Register<MoveUnderBallRotate>("MoveUnderBallRotate")
        .Field("moveSpeed", &MoveUnderBallRotate::moveSpeed);
}

void MoveUnderBallRotate::Inject(engine::DiContainer& container) {
    input = container.TryResolve<IInput>();
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
}

void MoveUnderBallRotate::Start() {
    rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    collider = gameObject().GetComponent<engine::Collider2D>();
    if (collider) {
        const engine::Bounds b = collider->bounds();
        // The box is as wide as the collider and half as high, and is cast 0.1 farther than half
        // the collider's height.
        distanceBoxCast = b.extents.y + 0.1f;
        sizeBoxCast = {b.size().x, b.extents.y};
    }
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (spriteRenderer) {
        rootSortingLayer = spriteRenderer->sortingLayerID();
        rootOrderLayer = spriteRenderer->sortingOrder();
    }
}

bool MoveUnderBallRotate::BallOnIt() const {
    if (!collider || !ballRelativePosition) return false;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return false;
    const engine::Vector3 at = transform().position();
    const auto hit = world->BoxCast({at.x, at.y}, sizeBoxCast, 0, {0, 1}, distanceBoxCast,
                                    engine::ContactFilter2D::Layers(ballLayer));
    // The hit alone is not enough: the ball's centre must also be above the collider's top, which
    // rules out a ball beside it.
    return hit && ballRelativePosition->Bounds().center.y > collider->bounds().max().y;
}

void MoveUnderBallRotate::Update() {
    const int h = input ? input->GetHorizontal() : 0;
    if (h == 0) {
        isMove = false;
        return;
    }
    // BallOnIt goes first because it returns false when ballRelativePosition is null, which guards
    // the call after it.
    if (BallOnIt() && ballRelativePosition->IsLimitTerrian(h)) {
        countTimeDelay += runtime().time().deltaTime;
        // The delay must be exceeded, not just reached: with frames of 0.1 seconds the third one
        // starts the motion.
        if (countTimeDelay > TIME_DELAY) isMove = true;
        direction_ = h;
    } else {
        countTimeDelay = 0;
        isMove = false;
    }
}

void MoveUnderBallRotate::FixedUpdate() {
    if (!isMove || !rigidbody2D) return;
    engine::Vector2 at = rigidbody2D->position();
    // The minus sign reverses the input: direction 1 at speed 2 and a step of 0.02 seconds moves x
    // by -0.04.
    at.x += -static_cast<float>(direction_) * moveSpeed * runtime().time().fixedDeltaTime;
    rigidbody2D->MovePosition(at);
}

void MoveUnderBallRotate::ChangerRender(int sortingLayer, int sortingOrder) {
    if (!spriteRenderer) return;
    spriteRenderer->SetSortingLayerID(sortingLayer);
    spriteRenderer->SetSortingOrder(sortingOrder);
}

void MoveUnderBallRotate::ResetRender() {
    ChangerRender(rootSortingLayer, rootOrderLayer);
}

}  // namespace game
