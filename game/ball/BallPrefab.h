#pragma once

#include "engine/math/Math.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {
class GameObject;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

// The ball object as the gameplay scene's template describes it: a dynamic body with a circle
// collider on the ball layer and the display child "DataBiding" with the ball's figure.
struct BallPrefab {
    static constexpr int LAYER = 9;
    // The view's left wall: it holds the ball in view and nothing else; falling traps and loose crates
    // pass through it rather than being caught or shoved along by it.
    static constexpr int VIEW_WALL_LAYER = 8;
    // A layer only the ball reaches: sensors that wait for the ball (a coin's magnet reach) sit on it,
    // so enemies, crates and platforms passing through never set them off.
    static constexpr int BALL_ONLY_LAYER = 13;
    // The game's physics layers: the ball never meets itself, so its own collider is never ground;
    // the view's wall and the ball-only sensors meet only the ball.
    static engine::PhysicsSettings PhysicsSettings();
    float radius = 0.5f;
    float mass = 1.0f;
    float gravityScale = 2.5f;
    float friction = 0.8f;
    float drag = 0.0f;
    // Rolling resistance: a rolling ball loses speed through its spin, so it stops soon after
    // the player lets go without slowing its flight.
    float angularDrag = 22.0f;

    // Builds the ball under construction in `scene` (the caller finishes construction, injecting it).
    engine::GameObject& Build(engine::Runtime& runtime, engine::Scene* scene, engine::Vector2 position) const;
};

}  // namespace game
