#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"

class b2RevoluteJoint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Pins the Rigidbody2D of its object to another body (or to the world) at an anchor, letting it
// turn. The connected anchor is computed from the current pose when the joint is made. The joint
// angle is this body's turn relative to the connected one since then, in degrees, counter-clockwise.
class HingeJoint2D : public Component {
  public:
    Rigidbody2D* connectedBody() const;
    // Null pins to the world. The joint is remade from the current poses.
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 localAnchor);  // in the object's local space
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool useMotor() const { return useMotor_; }
    void SetMotor(bool use, float speedDegreesPerSecond = 0, float maxTorque = 10000);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    bool IsConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;
    ~HingeJoint2D() override;

  private:
    friend class PhysicsWorld;

    void Rebuild();

    PhysicsWorld* world_ = nullptr;
    b2RevoluteJoint* joint_ = nullptr;
    Rigidbody2D* connected_ = nullptr;
    ObjectHandle connectedObject_;
    bool hasConnected_ = false;
    Vector2 anchor_;
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0, maxMotorTorque_ = 10000;
    bool enableCollision_ = false;
    bool wanted_ = false;
};

}  // namespace engine
