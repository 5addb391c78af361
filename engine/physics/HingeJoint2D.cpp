/*
 * Keeps the hinge's settings in fields and asks the PhysicsWorld to make or drop the Box2D joint.
 * Limits and motor values go straight to a live joint, while a new body, anchor or collision flag
 * requests the joint again. Requests are made only between OnEnable and OnDisable; outside that
 * span the setters just store.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* HingeJoint2D::connectedBody() const {
    return connectedObject_ ? connected_ : nullptr;
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    connectedObject_ = body ? body->gameObject().Handle() : ObjectHandle{};
    hasConnected_ = body != nullptr;
    Rebuild();
}

void HingeJoint2D::SetAnchor(Vector2 localAnchor) {
    anchor_ = localAnchor;
    Rebuild();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) joint_->EnableLimit(use);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    lower_ = lowerDegrees;
    upper_ = upperDegrees;
    // Box2D needs lower <= upper, so 30 and -45 are passed on as -45 and 30, in radians, while
    // lower_ and upper_ keep the given order.
    if (joint_) joint_->SetLimits(std::min(lower_, upper_) * DEG2RAD, std::max(lower_, upper_) * DEG2RAD);
}

void HingeJoint2D::SetMotor(bool use, float speedDegreesPerSecond, float maxTorque) {
    useMotor_ = use;
    motorSpeed_ = speedDegreesPerSecond;
    maxMotorTorque_ = maxTorque;
    if (!joint_) return;
    joint_->EnableMotor(use);
    joint_->SetMotorSpeed(speedDegreesPerSecond * DEG2RAD);
    joint_->SetMaxMotorTorque(maxTorque);
}

void HingeJoint2D::SetEnableCollision(bool collide) {
    enableCollision_ = collide;
    Rebuild();
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? joint_->GetJointAngle() * RAD2DEG : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? joint_->GetJointSpeed() * RAD2DEG : 0.0f;
}

void HingeJoint2D::Rebuild() {
    if (wanted_ && world_) world_->RequestJoint(*this);
}

void HingeJoint2D::OnEnable() {
    world_ = PhysicsWorld::Find(runtime());
    if (!world_) return;
    // Set only once a world is found, so without one Rebuild does nothing.
    wanted_ = true;
    world_->RequestJoint(*this);
}

void HingeJoint2D::OnDisable() {
    wanted_ = false;
    if (world_) world_->DropJoint(*this);
    // Cleared so that a second OnDisable, from OnDestroyRequested, or the destructor does not drop
    // the joint again.
    world_ = nullptr;
}

void HingeJoint2D::OnDestroyRequested() {
    OnDisable();
}

HingeJoint2D::~HingeJoint2D() {
    if (world_) world_->DropJoint(*this);
}

}  // namespace engine
