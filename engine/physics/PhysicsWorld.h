#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyAnchor.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Runtime;
class GameObject;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
class BuoyancyEffector2D;
class ContactBuffer;

// The physics system of one runtime: a Box2D world behind the physics components. Add it after the
// Runtime exists (it registers itself as a frame system and must be destroyed before the Runtime).
// Each fixed step: bodies follow moved transforms, effectors push, Box2D steps, poses are written
// back, and the contacts buffered during the step are delivered with the world unlocked.
class PhysicsWorld : public FrameSystem {
  public:
    explicit PhysicsWorld(Runtime& runtime, PhysicsSettings settings = {});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    static PhysicsWorld* Find(Runtime& runtime);

    Runtime& runtime() const { return runtime_; }
    Vector2 gravity() const { return settings_.gravity; }
    void SetGravity(Vector2 gravity);
    const CollisionMatrix& collisionMatrix() const { return settings_.collisionMatrix; }
    void SetCollisionMatrix(const CollisionMatrix& matrix);
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const { return settings_.collisionMatrix.Collides(a, b); }
    std::uint32_t GetLayerCollisionMask(int layer) const { return settings_.collisionMatrix.Mask(layer); }
    const PhysicsSettings& settings() const { return settings_; }
    void SetAutoSyncTransforms(bool sync) { settings_.autoSyncTransforms = sync; }

    // Moves bodies whose transforms changed since they were last synced (done before every step).
    void SyncTransforms();
    // One full step as the frame loop runs it; tests may call it directly.
    void Step(float dt);
    long long stepCount() const { return stepCount_; }

    // Queries. Directions need not be normalised; zero-length rays and casts only report what
    // starts inside (box casts) or nothing (rays), and never assert.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, ContactFilter2D filter = {});
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         ContactFilter2D filter = {});
    // A box of `size` turned by `angle` degrees swept along `direction`; a collider the box starts
    // in is hit at distance 0 with the normal against the direction.
    RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                         ContactFilter2D filter = {});
    std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                         float distance, ContactFilter2D filter = {});
    Collider2D* OverlapCircle(Vector2 center, float radius, ContactFilter2D filter = {});
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, ContactFilter2D filter = {});
    Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, ContactFilter2D filter = {});
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                           ContactFilter2D filter = {});
    Collider2D* OverlapPoint(Vector2 point, ContactFilter2D filter = {});

    b2World& box2d() { return *world_; }
    std::size_t bodyCount() const { return anchors_.size(); }

    void PhysicsStep(Runtime&, float dt) override;
    void EndFrame(Runtime&) override;
    void ObjectDestroying(GameObject& object) override;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class HingeJoint2D;
    friend class BuoyancyEffector2D;
    friend class ContactBuffer;
    class Listener;

    // Registration, called by the components.
    void RegisterAnchor(BodyAnchor& anchor);
    void UnregisterAnchor(BodyAnchor& anchor);
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider, bool endContacts);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void RefilterCollider(Collider2D& collider);
    void RigidbodyEnabled(Rigidbody2D& body);
    void RigidbodyDestroyed(Rigidbody2D& body);
    void RequestJoint(HingeJoint2D& joint);
    void DropJoint(HingeJoint2D& joint);
    bool BuildJoint(HingeJoint2D& joint);
    void AddEffector(BuoyancyEffector2D& effector);
    void RemoveEffector(BuoyancyEffector2D& effector);
    Rigidbody2D* FindRigidbodyFor(Collider2D& collider) const;
    Matrix2D BodyMatrix(const Collider2D& collider, const BodyAnchor& anchor) const;
    std::uint64_t NextSerial() { return ++serial_; }
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    bool Passes(b2Fixture& fixture, const ContactFilter2D& filter) const;

    void ProcessPending();
    void ApplyEffectors();
    void WriteBack();
    void FindNonDynamicTriggerPairs();

    Runtime& runtime_;
    PhysicsSettings settings_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<ContactBuffer> contacts_;
    b2Body* ground_ = nullptr;
    std::vector<BodyAnchor*> anchors_;
    std::vector<BodyAnchor*> rigidAnchors_;  // the anchors of Rigidbody2Ds, a subset of anchors_
    std::vector<HingeJoint2D*> pendingJoints_;
    std::vector<HingeJoint2D*> joints_;
    std::vector<HingeJoint2D*> hinges_;  // every enabled hinge component, built or not
    std::vector<BuoyancyEffector2D*> effectors_;
    std::vector<std::pair<Rigidbody2D*, b2Vec2>> restoreVelocities_;
    std::uint64_t serial_ = 0;
    long long stepCount_ = 0;
    // Static triggers in a tree of their own, so solid kinematic movers find them cheaply; rebuilt
    // whenever a fixture or a non-dynamic body changes (rare once a level is built).
    b2DynamicTree staticTriggers_;
    std::vector<int32> staticTriggerProxies_;
    std::vector<std::pair<b2Fixture*, int32>> staticTriggerFixtures_;
    std::uint64_t triggerGeneration_ = 1;
    // What the last sync saw; queries between steps skip a sync when nothing changed since.
    struct SyncStamp {
        unsigned long long transforms = 0, layers = 0;
        std::uint64_t triggers = 0, anchors = 0;
        bool operator==(const SyncStamp&) const = default;
    };
    SyncStamp lastSync_;
    bool synced_ = false;
    std::uint64_t anchorChanges_ = 0;
    std::uint64_t builtTriggerGeneration_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
