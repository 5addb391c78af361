/*
 * Registers the body, collider and hinge components by name, each with the fields that data may
 * set and the setter that takes each value. Fields whose setter can take the value directly use
 * Setter; bodyType and limits need a conversion or a check first, so they use Custom handlers that
 * report failure through a bool and an error string. The colliders get their common fields from
 * one helper.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// T stays the concrete collider although the setters belong to Collider2D, so the caller can chain
// setters of its own, such as radius, on the returned list.
template <class T>
FieldList<T>& ColliderFields(FieldList<T>& fields) {
    return fields.Setter("isTrigger", &Collider2D::SetTrigger)
        .Setter("offset", &Collider2D::SetOffset)
        .Setter("density", &Collider2D::SetDensity)
        .Setter("friction", &Collider2D::SetFriction)
        .Setter("bounciness", &Collider2D::SetBounciness);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Captured by value below, so the handler does not depend on this local after the function
    // returns.
    auto bodyType = EnumReader<RigidbodyType2D>({{"dynamic", RigidbodyType2D::Dynamic},
                                                 {"kinematic", RigidbodyType2D::Kinematic},
                                                 {"static", RigidbodyType2D::Static}});
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Custom("bodyType",
                [bodyType](Rigidbody2D& body, const nlohmann::json& value, std::string& error) {
                    RigidbodyType2D type{};
                    if (!bodyType(value, type, error)) return false;
                    body.SetBodyType(type);
                    return true;
                })
        .Setter("gravityScale", &Rigidbody2D::SetGravityScale)
        .Setter("mass", &Rigidbody2D::SetMass)
        .Setter("useAutoMass", &Rigidbody2D::SetUseAutoMass)
        .Setter("drag", &Rigidbody2D::SetDrag)
        .Setter("angularDrag", &Rigidbody2D::SetAngularDrag)
        .Setter("freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Setter("continuous", &Rigidbody2D::SetContinuous);
    ColliderFields(registry.Register<CircleCollider2D>("CircleCollider2D"))
        .Setter("radius", &CircleCollider2D::SetRadius);
    ColliderFields(registry.Register<BoxCollider2D>("BoxCollider2D")).Setter("size", &BoxCollider2D::SetSize);
    ColliderFields(registry.Register<PolygonCollider2D>("PolygonCollider2D"))
        .Setter("points", &PolygonCollider2D::SetPoints);
    ColliderFields(registry.Register<EdgeCollider2D>("EdgeCollider2D"))
        .Setter("points", &EdgeCollider2D::SetPoints)
        .Setter("oneSided", &EdgeCollider2D::SetOneSided);
    // Pinned to the world: templates have no body of another object to name.
    registry.Register<HingeJoint2D>("HingeJoint2D")
        .Setter("anchor", &HingeJoint2D::SetAnchor)
        .Setter("useLimits", &HingeJoint2D::SetUseLimits)
        .Custom("limits",
                [](HingeJoint2D& joint, const nlohmann::json& value, std::string& error) {
                    Vector2 limits;
                    if (!ReadValue(value, limits, error)) return false;
                    // Written as a negation so that a NaN would be refused too. [-45, 30] passes,
                    // while [30, -45] fails here and leaves the joint unchanged, although
                    // SetLimits itself would sort the two.
                    if (!(limits.x <= limits.y)) {
                        error = "expected [lower, upper] degrees with lower <= upper";
                        return false;
                    }
                    joint.SetLimits(limits.x, limits.y);
                    return true;
                })
        .Setter("enableCollision", &HingeJoint2D::SetEnableCollision);
}

}  // namespace engine
