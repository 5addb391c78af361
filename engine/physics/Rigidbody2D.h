#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/BodyAnchor.h"

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: continuous, integrated over the step (its effect scales with the step time and the mass).
// Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// A Box2D body that follows its object: physics writes the pose after each step, and a transform
// moved by anything else (tweens, parents) moves the body before the next step, keeping its velocity.
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType() const { return type_; }
    // Allowed at any time, also inside contact handlers; a dynamic body keeps its set mass.
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const;
    // The mass stays as set whatever the colliders' densities are (densities only spread it).
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float inertia() const;

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float drag() const { return drag_; }
    void SetDrag(float linearDamping);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDamping);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    bool continuous() const { return continuous_; }
    // Continuous collision against other dynamic bodies too (Box2D bullet).
    void SetContinuous(bool continuous);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();
    void SetSleepingAllowed(bool allowed);

    Vector2 position() const;
    float rotation() const;  // degrees
    Vector2 worldCenterOfMass() const;
    // Teleports body and object at once.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);
    // Moves through the world during the next step (a kinematic body carries what rests on it).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    b2Body* body() const { return anchor_.body; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;
    ~Rigidbody2D() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class ContactBuffer;

    void ApplyMass();

    PhysicsWorld* world_ = nullptr;
    BodyAnchor anchor_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    bool sleepingAllowed_ = true;
    bool hasMoveTarget_ = false;
    bool hasRotateTarget_ = false;
    Vector2 moveTarget_;
    float rotateTarget_ = 0;
    bool destroyed_ = false;
    std::size_t listenCount_ = static_cast<std::size_t>(-1);
    bool listens_ = false;
};

}  // namespace engine
