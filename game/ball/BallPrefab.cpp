/*
 * Assembles the ball object and supplies the collision rules its layers depend on. Build creates
 * the root with its body and circle collider, then a display child for the figure, and returns the
 * root still under construction.
 */
#include "game/ball/BallPrefab.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUIController.h"

namespace game {

engine::PhysicsSettings BallPrefab::PhysicsSettings() {
    engine::PhysicsSettings settings;
    settings.collisionMatrix.SetCollision(LAYER, LAYER, false);
    // The wall and sensor layers each get a mask holding just the ball's layer, so the ball is
    // their sole partner.
    settings.collisionMatrix.SetMask(VIEW_WALL_LAYER, engine::CollisionMatrix::Bit(LAYER));
    settings.collisionMatrix.SetMask(BALL_ONLY_LAYER, engine::CollisionMatrix::Bit(LAYER));
    return settings;
}

engine::GameObject& BallPrefab::Build(engine::Runtime& runtime, engine::Scene* scene,
                                      engine::Vector2 position) const {
    engine::GameObject& ball = runtime.CreateUnderConstruction("Ball", nullptr, scene);
    ball.SetTag("Ball");
    ball.SetLayer(LAYER);
    ball.transform().SetLocalPosition({position.x, position.y, 0});
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    body.SetMass(mass);
    body.SetGravityScale(gravityScale);
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    // Continuous detection keeps a fast ball from passing through thin colliders between two
    // steps.
    body.SetContinuous(true);
    auto& collider = ball.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(radius);
    collider.SetFriction(friction);
    // Parented to the ball, so the figure follows its movement, and named by the constant that the
    // Ball class declares.
    engine::GameObject& display =
        runtime.CreateUnderConstruction(Ball::DATA_BIDING_NAME, &ball.transform(), scene);
    display.SetTag("DataBiding");
    display.AddComponent<engine::SkeletonAnimation>();
    display.AddComponent<BallUIController>();
    ball.AddComponent<Ball>();
    return ball;
}

}  // namespace game
