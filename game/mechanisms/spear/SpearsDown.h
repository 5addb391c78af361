#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class ComponentRegistry;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class BallRelativePosition;
class SpearsInSpearsDown;

// A block of spears hanging from the ceiling. When the ball comes near, a warning sign shakes;
// when it passes beneath, the block falls `timeDelay` seconds later and lands on whatever solid
// thing it meets, riding it if that is moving ground ("Terrain").
class SpearsDown : public engine::Component {
  public:
    struct Settings {
        float timeDelay = 0.4f;      // seconds between the ball passing under and the fall
        float speed = 2;             // the falling block's gravity scale
        float radiusWarning = 3.5f;  // horizontal distance at which the sign shows
        float radiusDown = 1.2f;     // horizontal distance at which it falls
        float radiusHieght = 9;      // the greatest height above the ball at which it reacts
    };
    static constexpr const char* BALL_TAG = "Ball";
    static constexpr const char* TERRAIN_TAG = "Terrain";
    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr float LANDED_MASS = 1000;

    static void Register(engine::ComponentRegistry& registry);

    engine::BoxCollider2D* woodenSpears = nullptr;
    engine::BoxCollider2D* spears = nullptr;
    engine::GameObject* warning = nullptr;
    engine::Rigidbody2D* body = nullptr;
    Settings settings;
    engine::Transform* _transform = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    bool isDown = false;
    bool isWarning = false;
    SpearsInSpearsDown* spearsInSpearsDown = nullptr;

    bool landed() const { return landed_; }
    // A solid thing met on the way down (not the ball): the block turns solid and stops there.
    void ResetTrigger(engine::Collider2D& other);

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    void Check();
    void FallCheck(float dx, float dy);
    void WarningCheck(float dx, float dy);
    void Fall();
    void HideWarning();

    bool fallCheck_ = false;
    bool warningCheck_ = false;
    bool landed_ = false;
    engine::TweenHandle checks_;
    engine::TweenHandle fall_;
    engine::TweenHandle shake_;
};

// On the spear tips of a falling block: tells the block what it met, leaving out bullets and
// trigger areas (zones, sensors), which are not solid ground.
class SpearsInSpearsDown : public engine::Component {
  public:
    static constexpr const char* BULLET_TAG = "Bullet";

    SpearsDown* spearsDown = nullptr;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Met(engine::Collider2D& other);
};

}  // namespace game
