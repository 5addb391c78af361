/*
 * Keeps a Box2D body in step with the component's own settings. The setters store most values in
 * fields, so they can be called before a body exists; OnEnable builds the body from those fields
 * and later calls go to both. The anchor ties body, object and transform version together and is
 * what the PhysicsWorld registers. Angles are degrees on this side and radians in Box2D. Changes
 * that make Box2D recompute mass are followed by ApplyMass, and pose, type or enabled changes bump
 * the world's triggerGeneration_ so that its static trigger tree is rebuilt.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::OnEnable() {
    if (destroyed_) return;
    // A body from an earlier enable is switched back on with its fixtures and velocity; only the
    // first enable with a world creates one.
    if (anchor_.body) {
        anchor_.body->SetEnabled(true);
        if (world_) ++world_->triggerGeneration_;
        return;
    }
    world_ = PhysicsWorld::Find(runtime());
    if (!world_) return;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    Vector3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() * DEG2RAD;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.bullet = continuous_;
    def.allowSleep = sleepingAllowed_;
    // Box2D keeps this raw pointer to a member, so the component must stay at the same address for
    // as long as the body exists.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&anchor_);
    anchor_.object = &gameObject();
    anchor_.rigidbody = this;
    anchor_.body = world_->box2d().CreateBody(&def);
    // Body and transform agree at this point, so recording the version marks the pose as already
    // synced.
    anchor_.version = t.version();
    world_->RegisterAnchor(anchor_);
    world_->RigidbodyEnabled(*this);
    // The mass calculation reads the fixtures on the body, so it runs after the registration
    // steps.
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (anchor_.body) anchor_.body->SetEnabled(false);
    if (world_) ++world_->triggerGeneration_;
}

// Sets destroyed_ so that a later OnEnable can't create a new body for a dying object.
void Rigidbody2D::OnDestroyRequested() {
    if (world_ && anchor_.body) world_->RigidbodyDestroyed(*this);
    destroyed_ = true;
}

// Covers a component deleted without OnDestroyRequested; one that never got a body has nothing to
// release.
Rigidbody2D::~Rigidbody2D() {
    if (world_ && anchor_.body) world_->RigidbodyDestroyed(*this);
}

// Lets Box2D derive mass, centre and inertia from the fixture densities, then, unless auto mass is
// on, scales the result to mass_ while keeping the centre. Does nothing for bodies that aren't
// dynamic.
void Rigidbody2D::ApplyMass() {
    b2Body* body = anchor_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    float autoMass = md.mass;
    b2MassData set;
    // Box2D turns a mass of zero or less into 1, so a tiny positive value stands in to keep such a
    // body light.
    set.mass = mass_ > 0 ? mass_ : 1e-4f;
    set.center = md.center;
    if (autoMass > 0 && body->GetFixtureList()) {
        // Box2D gives and takes inertia about the body origin, so the centre's share comes off
        // before scaling and goes back with the new mass. With mass 2, I 3 and c2 1 the central
        // part is 1; for a set mass of 4 it becomes 2, and 2 + 4 * 1 gives 6.
        float centralInertia = md.I - autoMass * c2;
        set.I = centralInertia * (set.mass / autoMass) + set.mass * c2;
    } else {
        // Without fixtures there is no shape to spread the mass over, and zero inertia means
        // torques don't turn the body.
        set.I = 0;
    }
    body->SetMassData(&set);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!anchor_.body || anchor_.body->GetType() == ToBox2D(type)) return;
    anchor_.body->SetType(ToBox2D(type));
    if (world_) ++world_->triggerGeneration_;
    // SetType recomputes mass from the densities, which would otherwise replace the set mass.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (anchor_.body) anchor_.body->SetGravityScale(scale);
}

// In auto mode the body's computed mass is reported; before a body exists this falls back to the
// stored value.
float Rigidbody2D::mass() const {
    if (useAutoMass_ && anchor_.body) return anchor_.body->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    useAutoMass_ = false;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    return anchor_.body ? anchor_.body->GetInertia() : 0.0f;
}

Vector2 Rigidbody2D::velocity() const {
    if (!anchor_.body) return {};
    const b2Vec2& v = anchor_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (anchor_.body) anchor_.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return anchor_.body ? anchor_.body->GetAngularVelocity() * RAD2DEG : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (anchor_.body) anchor_.body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Rigidbody2D::SetDrag(float linearDamping) {
    drag_ = linearDamping;
    if (anchor_.body) anchor_.body->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetAngularDrag(float angularDamping) {
    angularDrag_ = angularDamping;
    if (anchor_.body) anchor_.body->SetAngularDamping(angularDamping);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!anchor_.body) return;
    anchor_.body->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data, so the set mass has to be applied again.
    ApplyMass();
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (anchor_.body) anchor_.body->SetBullet(continuous);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = anchor_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The final true in the calls below wakes a sleeping body, which would otherwise ignore the
    // push.
    if (mode == ForceMode2D::Force)
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

// A push off the centre of mass also turns the body: force (0, 10) applied 2 units to its right
// adds a torque of 20.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
    b2Body* body = anchor_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
    else
        body->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = anchor_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        body->ApplyTorque(torque, true);
    else
        body->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    return anchor_.body && anchor_.body->IsAwake();
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also zeroes its velocity and pending forces in Box2D.
    if (anchor_.body) anchor_.body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (anchor_.body) anchor_.body->SetAwake(true);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (anchor_.body) anchor_.body->SetSleepingAllowed(allowed);
}

Vector2 Rigidbody2D::position() const {
    if (!anchor_.body) return transform().position().XY();
    const b2Vec2& p = anchor_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return anchor_.body ? anchor_.body->GetAngle() * RAD2DEG : transform().rotation();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!anchor_.body) return position();
    const b2Vec2& c = anchor_.body->GetWorldCenter();
    return {c.x, c.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!anchor_.body) return;
    anchor_.body->SetTransform(b2Vec2(p.x, p.y), anchor_.body->GetAngle());
    // Taken after the transform write, so the component's own move isn't mistaken for an outside
    // one at the next sync.
    anchor_.version = t.version();
    if (world_) ++world_->triggerGeneration_;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    t.SetRotation(degrees);
    if (!anchor_.body) return;
    anchor_.body->SetTransform(anchor_.body->GetPosition(), degrees * DEG2RAD);
    anchor_.version = t.version();
    if (world_) ++world_->triggerGeneration_;
}

// Only records the target and leaves the pose alone; a second call before the target is used
// replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotateTarget_ = true;
    rotateTarget_ = degrees;
}

}  // namespace engine
