#pragma once

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

// Water: dynamic bodies overlapping the colliders of this object (usually one trigger box) are
// pushed up by density x submerged area x gravity at the centroid of their submerged part, and
// slowed by drag in proportion to how much of them is under the surface.
class BuoyancyEffector2D : public Component {
  public:
    float density() const { return density_; }
    void SetDensity(float density) { density_ = density; }
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag) { linearDrag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }
    // Height of the surface above the object's world y, in world units; may change every step.
    float surfaceLevel() const { return surfaceLevel_; }
    void SetSurfaceLevel(float level) { surfaceLevel_ = level; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;
    ~BuoyancyEffector2D() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    float density_ = 1.0f;
    float linearDrag_ = 1.0f;
    float angularDrag_ = 1.0f;
    float surfaceLevel_ = 0.0f;
};

}  // namespace engine
