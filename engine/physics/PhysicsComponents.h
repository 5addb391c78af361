#pragma once

namespace engine {

class ComponentRegistry;

// Registers Rigidbody2D, CircleCollider2D, BoxCollider2D, PolygonCollider2D and EdgeCollider2D with
// their template fields. Every field goes through the component's setter, so a body or fixture that
// already exists follows the change. Rigidbody2D reads "bodyType" as "dynamic", "kinematic" or "static".
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
