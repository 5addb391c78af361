/*
 * Binds the engine's physics components to a Box2D world: builds bodies, fixtures and joints for
 * them, steps the simulation and writes the new poses back to the transforms. A collider hangs on
 * a BodyAnchor, either that of the nearest usable Rigidbody2D up the hierarchy or an implicit
 * static one that it owns. Step has a fixed order: transforms go into Box2D, the world steps,
 * poses come back, and then contacts are evaluated and flushed. Stored transform versions tell
 * moves made by the game from those written by WriteBack. triggerGeneration_ rises when the tree
 * of static triggers may be out of date, and the tree is rebuilt when it is next needed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBuffer.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The tolerance absorbs rounding, so a collider moving along with its body does not get new
// fixtures for nothing. A NaN in either matrix compares as different.
bool SameMatrix(const Matrix2D& x, const Matrix2D& y) {
    constexpr float EPS = 1e-6f;
    return std::fabs(x.a - y.a) < EPS && std::fabs(x.b - y.b) < EPS && std::fabs(x.c - y.c) < EPS &&
           std::fabs(x.d - y.d) < EPS && std::fabs(x.tx - y.tx) < EPS && std::fabs(x.ty - y.ty) < EPS;
}

// Counts the parents: 0 for a root, 1 for its child. WriteBack sorts by this.
int Depth(const GameObject* o) {
    int d = 0;
    for (const GameObject* p = o->parent(); p; p = p->parent()) ++d;
    return d;
}

// An object does not count as its own descendant, so callers check for equality themselves.
bool IsDescendant(const GameObject* o, const GameObject* ancestor) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// Convex hull with Box2D's welding, so that b2PolygonShape::Set never meets a degenerate polygon.
std::vector<b2Vec2> Hull(const std::vector<Vector2>& in) {
    // One percent above the distance at which b2PolygonShape::Set welds points, so Box2D finds
    // nothing left to weld that could bring the hull below three vertices.
    constexpr float WELD = 0.5f * b2_linearSlop * 1.01f;
    std::vector<b2Vec2> pts;
    for (Vector2 p : in) {
        // One non-finite point voids the whole polygon. Chains, by contrast, drop such points one
        // by one in BuildFixtures.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        bool unique = true;
        for (const b2Vec2& q : pts)
            if (b2DistanceSquared(q, b2Vec2(p.x, p.y)) < WELD * WELD) unique = false;
        if (unique) pts.emplace_back(p.x, p.y);
    }
    if (pts.size() < 3) return {};
    // The hull walk below needs the points ordered by x, then by y.
    std::sort(pts.begin(), pts.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left, zero when they lie on one line.
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<b2Vec2> hull(pts.size() * 2);
    std::size_t k = 0;
    // Lower side, from left to right. A point that makes no left turn is taken off again, which
    // also removes points on a straight edge: with (0,0), (1,0), (2,0) the cross product is 0 and
    // (1,0) goes.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper side, back from right to left. The bound t keeps this pass from removing points of the
    // finished lower side.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, so the last entry is a repeat.
    hull.resize(k > 0 ? k - 1 : 0);
    // Too many corners give an empty result rather than a simplified shape, and BuildFixtures then
    // makes no fixture for that piece.
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return {};
    // The sum is twice the area: the unit square gives 2, hence the half below. Slivers are
    // refused because Box2D cannot derive a sound centroid from them.
    float area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    if (area * 0.5f < 1e-6f) return {};
    return hull;
}
}  // namespace

// Receives Box2D's callbacks for the world. Contacts go on to the contact buffer, collision
// decisions go to the layer matrix, and the SayGoodbye calls clear pointers to joints and fixtures
// that Box2D removes along with a body.
class PhysicsWorld::Listener : public b2ContactListener,
                               public b2ContactFilter,
                               public b2DestructionListener {
  public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    // Box2D may call this while it is stepping, when the world is locked against creating or
    // destroying bodies, so the contact is just handed to the buffer, which Step flushes once the
    // world has stepped.
    void BeginContact(b2Contact* contact) override { world_.contacts_->Begin(*contact); }
    void EndContact(b2Contact* contact) override { world_.contacts_->End(*contact); }
    // Replaces Box2D's default filter, so category bits and groups on fixtures have no effect. A
    // fixture without a collider collides with everything.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return !ca || !cb || world_.ShouldCollide(*ca, *cb);
    }
    // Called when a joint goes because one of its bodies is destroyed. Without clearing joint_,
    // DropJoint or BuildJoint would later destroy the same joint a second time.
    void SayGoodbye(b2Joint* joint) override {
        auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
        if (!hinge) return;
        hinge->joint_ = nullptr;
        std::erase(world_.joints_, hinge);
    }
    // Called for fixtures that go with their body, not for those removed through DestroyFixture.
    // It keeps the collider from holding pointers to freed fixtures.
    void SayGoodbye(b2Fixture* fixture) override {
        ++world_.triggerGeneration_;
        if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
    }

  private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsSettings settings)
    : runtime_(runtime),
      settings_(settings),
      world_(std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y))),
      listener_(std::make_unique<Listener>(*this)),
      contacts_(std::make_unique<ContactBuffer>()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // A default body is static and sits unrotated at the origin. Hinges without a connected body
    // are fastened to it.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    runtime_.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemoveSystem(*this);
    // Components outlive the world in tests that declare it last; leave them inert.
    std::vector<Collider2D*> implicitOwners;
    for (BodyAnchor* anchor : anchors_) {
        // Implicit anchors belong to their colliders, so freeing them inside this loop would
        // destroy the anchor being visited. Their owners are noted and released after the loop.
        if (!anchor->rigidbody)
            for (Collider2D* c : anchor->colliders) implicitOwners.push_back(c);
        for (Collider2D* c : anchor->colliders) {
            c->world_ = nullptr;
            c->anchor_ = nullptr;
            c->fixtures_.clear();
            c->live_ = false;
        }
        anchor->colliders.clear();
        anchor->body = nullptr;
        anchor->registered = false;
        if (anchor->rigidbody) anchor->rigidbody->world_ = nullptr;
    }
    // anchors_ still holds pointers to the freed anchors after this, so it is cleared next without
    // being read.
    for (Collider2D* c : implicitOwners) c->implicit_.reset();
    anchors_.clear();
    rigidAnchors_.clear();
    for (HingeJoint2D* j : hinges_) j->joint_ = nullptr, j->world_ = nullptr;
    for (BuoyancyEffector2D* e : effectors_) e->world_ = nullptr;
    contacts_->Clear();
    // The listeners are unhooked before the world goes, so no Box2D callback can reach components
    // that have just been cut loose.
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Find(Runtime& runtime) {
    return runtime.FindSystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    // Box2D leaves resting bodies asleep; under a new gravity they must move.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
    settings_.collisionMatrix = matrix;
    // Box2D does not ask the filter again for contacts that already exist. Refiltering marks them
    // for a new check and lets pairs that are now allowed be found.
    for (BodyAnchor* a : anchors_)
        for (Collider2D* c : a->colliders) RefilterCollider(*c);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // Works on a copy and goes through SetCollisionMatrix, so that existing fixtures are
    // refiltered as well.
    CollisionMatrix m = settings_.collisionMatrix;
    m.SetCollision(a, b, collide);
    SetCollisionMatrix(m);
}

// Uses the layers stored when the fixtures were built or last refiltered. A changed object layer
// counts here once SyncTransforms has noticed it, whereas Passes reads the object's current layer.
bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return settings_.collisionMatrix.Collides(a.layer_, b.layer_);
}

// The common gate for the queries: the collider must be live, triggers must be asked for, and the
// layer's bit must be set in the mask. An empty mask therefore matches nothing.
bool PhysicsWorld::Passes(b2Fixture& fixture, const ContactFilter2D& filter) const {
    Collider2D* c = ColliderOf(&fixture);
    if (!c || !c->live_) return false;
    if (c->isTrigger_ && !filter.useTriggers) return false;
    return (filter.layerMask & CollisionMatrix::Bit(c->gameObject().layer())) != 0;
}

void PhysicsWorld::RegisterAnchor(BodyAnchor& anchor) {
    if (anchor.registered) return;
    anchor.registered = true;
    ++anchorChanges_;
    anchor.serial = NextSerial();
    // The anchor remembers its own position in the list, so that UnregisterAnchor can remove it
    // without a search.
    anchor.index = anchors_.size();
    // The parent at registration counts as the anchor's home. ObjectDestroying sends a rider back
    // there when its carrier is destroyed.
    anchor.homeParent = anchor.object->parent() ? anchor.object->parent()->Handle() : ObjectHandle{};
    anchors_.push_back(&anchor);
    if (anchor.rigidbody) {
        anchor.rigidIndex = rigidAnchors_.size();
        rigidAnchors_.push_back(&anchor);
    }
}

void PhysicsWorld::UnregisterAnchor(BodyAnchor& anchor) {
    if (!anchor.registered) return;
    anchor.registered = false;
    ++anchorChanges_;
    std::size_t i = anchor.index;
    // The last anchor fills the gap and takes over the index. Removing index 1 of 4 moves the
    // anchor at 3 to 1, so list order is not stable. Skipping the update of index would make a
    // later removal hit the wrong anchor.
    if (i + 1 != anchors_.size()) {
        anchors_[i] = anchors_.back();
        anchors_[i]->index = i;
    }
    anchors_.pop_back();
    if (!anchor.rigidbody) return;
    i = anchor.rigidIndex;
    if (i + 1 != rigidAnchors_.size()) {
        rigidAnchors_[i] = rigidAnchors_.back();
        rigidAnchors_[i]->rigidIndex = i;
    }
    rigidAnchors_.pop_back();
}

// Starts at the collider's own object and goes up, so the nearest rigidbody wins. One that has no
// body yet, is being destroyed or belongs to another world is passed over, and the search goes on
// above it.
Rigidbody2D* PhysicsWorld::FindRigidbodyFor(Collider2D& collider) const {
    for (GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        auto* rb = o->GetComponent<Rigidbody2D>();
        if (rb && rb->anchor_.body && !rb->destroyed_ && rb->world_ == this) return rb;
    }
    return nullptr;
}

Matrix2D PhysicsWorld::BodyMatrix(const Collider2D& collider, const BodyAnchor& anchor) const {
    const Transform& bt = anchor.object->transform();
    // Box2D bodies have no scale, so the body's pose is taken with scale 1. Any scale of the
    // object thus stays in the result and ends up in the shapes: a collider on a body object
    // scaled by 2 gets a matrix that doubles its size.
    Matrix2D body = Matrix2D::Trs(bt.position().XY(), bt.rotation(), {1, 1});
    return body.Inverse() * collider.gameObject().transform().LocalToWorld();
}

// Puts the collider on the right body and rebuilds its fixtures, also when the body stays the
// same. It can be called again whenever the rigidbody above may have changed.
void PhysicsWorld::AttachCollider(Collider2D& c) {
    Rigidbody2D* rb = FindRigidbodyFor(c);
    BodyAnchor* target = nullptr;
    if (rb) {
        target = &rb->anchor_;
    } else {
        // Without a rigidbody the collider gets a static body of its own at its object's pose. An
        // existing one is reused.
        if (!c.implicit_) {
            auto anchor = std::make_unique<BodyAnchor>();
            anchor->object = &c.gameObject();
            const Transform& t = c.gameObject().transform();
            b2BodyDef def;
            def.type = b2_staticBody;
            Vector3 p = t.position();
            def.position.Set(p.x, p.y);
            def.angle = t.rotation() * DEG2RAD;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(anchor.get());
            anchor->body = world_->CreateBody(&def);
            anchor->version = t.version();
            RegisterAnchor(*anchor);
            c.implicit_ = std::move(anchor);
        }
        target = c.implicit_.get();
    }
    if (c.anchor_ != target) {
        if (c.anchor_) {
            DestroyFixtures(c);
            std::erase(c.anchor_->colliders, &c);
            // The old body has lost fixtures, so its mass must be worked out again.
            if (c.anchor_->rigidbody) c.anchor_->rigidbody->ApplyMass();
        }
        c.anchor_ = target;
        target->colliders.push_back(&c);
    }
    // The implicit body may go only now: until the block above has run, c.anchor_ can still point
    // to it and the collider's fixtures can still sit on it.
    if (rb && c.implicit_) {
        UnregisterAnchor(*c.implicit_);
        world_->DestroyBody(c.implicit_->body);
        c.implicit_.reset();
    }
    BuildFixtures(c);
}

void PhysicsWorld::DetachCollider(Collider2D& c, bool endContacts) {
    // The buffer is told first, because destroying the fixtures makes Box2D report the end of
    // touching contacts, and the listener passes those to the same buffer.
    if (endContacts)
        contacts_->RemoveCollider(c);
    else
        contacts_->Purge(c);
    DestroyFixtures(c);
    if (c.anchor_) {
        std::erase(c.anchor_->colliders, &c);
        if (c.anchor_->rigidbody) c.anchor_->rigidbody->ApplyMass();
    }
    c.anchor_ = nullptr;
    if (c.implicit_) {
        // Unregistering must come before the reset, since anchors_ holds a plain pointer to this
        // anchor.
        UnregisterAnchor(*c.implicit_);
        world_->DestroyBody(c.implicit_->body);
        c.implicit_.reset();
    }
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    if (!c.fixtures_.empty()) ++triggerGeneration_;
    // DestroyFixture does not call SayGoodbye, so fixtures_ does not change while this loop runs
    // over it.
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    DestroyFixtures(c);
    if (!c.anchor_ || !c.anchor_->body) return;
    BodyAnchor& anchor = *c.anchor_;
    Matrix2D m = BodyMatrix(c, anchor);
    // The matrix, version and layer record what the fixtures were built from. SyncTransforms
    // compares against them to decide whether a rebuild or refilter is due.
    c.bodyMatrix_ = m;
    c.version_ = c.gameObject().transform().version();
    c.layer_ = c.gameObject().layer();

    std::vector<ShapeDesc> shapes;
    // The shapes must come back in body space, since their coordinates go into the fixtures
    // unchanged.
    c.CollectShapes(m, shapes);
    ++triggerGeneration_;
    // One definition serves all the shapes. Pointing it at a local shape is fine because
    // CreateFixture makes its own copy.
    b2FixtureDef def;
    def.density = c.density_;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    for (const ShapeDesc& s : shapes) {
        switch (s.kind) {
            case ShapeDesc::Kind::Circle: {
                // A tiny, NaN or misplaced circle is left out, and the collider's other shapes are
                // still built.
                if (!(s.radius > 1e-5f) || !std::isfinite(s.center.x) || !std::isfinite(s.center.y)) break;
                b2CircleShape circle;
                circle.m_p.Set(s.center.x, s.center.y);
                circle.m_radius = s.radius;
                def.shape = &circle;
                c.fixtures_.push_back(anchor.body->CreateFixture(&def));
                break;
            }
            case ShapeDesc::Kind::Polygon: {
                // The fixture gets the convex hull of the points, so a dent in the outline would
                // be filled in.
                std::vector<b2Vec2> hull = Hull(s.points);
                if (hull.empty()) break;
                b2PolygonShape poly;
                poly.Set(hull.data(), static_cast<int32>(hull.size()));
                def.shape = &poly;
                c.fixtures_.push_back(anchor.body->CreateFixture(&def));
                break;
            }
            case ShapeDesc::Kind::Chain: {
                std::vector<b2Vec2> pts;
                for (Vector2 p : s.points) {
                    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                    b2Vec2 v(p.x, p.y);
                    // CreateChain asserts that neighbouring points are more than b2_linearSlop
                    // apart. The factor 1.05 leaves room for rounding, and a closer point is
                    // dropped in favour of the one before it.
                    if (!pts.empty() &&
                        b2DistanceSquared(pts.back(), v) <= b2_linearSlop * b2_linearSlop * 1.05f)
                        continue;
                    pts.push_back(v);
                }
                if (pts.size() < 2) break;
                // The ghost points extend the first and last segments in a straight line, so the
                // ends behave like a continuing surface. A chain starting (0,0), (1,0) gets (-1,0)
                // as its previous point.
                b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
                b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
                b2ChainShape chain;
                chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
                def.shape = &chain;
                c.fixtures_.push_back(anchor.body->CreateFixture(&def));
                break;
            }
        }
    }
    // CreateFixture may reset the body's mass from the fixture densities, so the rigidbody applies
    // its own again after the last one.
    if (anchor.rigidbody) anchor.rigidbody->ApplyMass();
}

void PhysicsWorld::RefilterCollider(Collider2D& c) {
    ++triggerGeneration_;
    c.layer_ = c.gameObject().layer();
    for (b2Fixture* f : c.fixtures_) f->Refilter();
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody2D& rb) {
    // Takes over colliders in the subtree that hung on an implicit body or on a rigidbody farther
    // up. Those below another active rigidbody stay there, because FindRigidbodyFor stops at the
    // nearest.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
        if (c->live_ && c->world_ == this && c->anchor_ != &rb.anchor_ && FindRigidbodyFor(*c) == &rb)
            AttachCollider(*c);
    // Hinges may have been waiting for this body.
    ProcessPending();
}

void PhysicsWorld::RigidbodyDestroyed(Rigidbody2D& rb) {
    // Set first, so that FindRigidbodyFor skips this rigidbody when its colliders are attached
    // again below.
    rb.destroyed_ = true;
    // A copy is needed because DetachCollider erases from the anchor's own list.
    std::vector<Collider2D*> colliders = rb.anchor_.colliders;
    for (Collider2D* c : colliders) {
        DetachCollider(*c, true);
        // Its colliders go with a destroyed object; only a world teardown leaves them behind.
        if (c->live_ && !rb.gameObject().IsDestroying()) AttachCollider(*c);
    }
    // hasConnected_ stays set, so BuildJoint sees a hinge whose partner is gone and does not
    // fasten it to the ground instead.
    for (HingeJoint2D* j : hinges_)
        if (j->connected_ == &rb) j->connected_ = nullptr;
    // Step goes through this list after the world has stepped and would otherwise use a pointer to
    // a removed rigidbody.
    std::erase_if(restoreVelocities_, [&](auto& p) { return p.first == &rb; });
    UnregisterAnchor(rb.anchor_);
    if (rb.anchor_.body) world_->DestroyBody(rb.anchor_.body);
    rb.anchor_.body = nullptr;
}

void PhysicsWorld::RequestJoint(HingeJoint2D& joint) {
    if (std::find(hinges_.begin(), hinges_.end(), &joint) == hinges_.end()) hinges_.push_back(&joint);
    std::erase(pendingJoints_, &joint);
    // A hinge whose bodies are not ready yet waits in pendingJoints_. ProcessPending tries it
    // again at the next step or when a rigidbody is enabled.
    if (!BuildJoint(joint)) pendingJoints_.push_back(&joint);
}

void PhysicsWorld::DropJoint(HingeJoint2D& joint) {
    std::erase(hinges_, &joint);
    std::erase(pendingJoints_, &joint);
    std::erase(joints_, &joint);
    if (joint.joint_) world_->DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
}

// False means that a body is still missing and a later attempt may succeed. True means that there
// is nothing to wait for, which includes cases where no joint is made.
bool PhysicsWorld::BuildJoint(HingeJoint2D& j) {
    if (j.joint_) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
        std::erase(joints_, &j);
    }
    auto* own = j.gameObject().GetComponent<Rigidbody2D>();
    if (!own || !own->anchor_.body || own->destroyed_) return false;
    b2Body* other = ground_;
    Matrix2D otherPose;
    if (j.hasConnected_) {
        // A connected body that is gone leaves the hinge broken: nothing to wait for.
        if (!j.connected_ || !j.connectedObject_) return true;
        if (!j.connected_->anchor_.body || j.connected_->destroyed_) return false;
        other = j.connected_->anchor_.body;
        const Transform& ct = j.connected_->transform();
        otherPose = Matrix2D::Trs(ct.position().XY(), ct.rotation(), {1, 1});
    }
    // Box2D cannot join a body to itself, so such a hinge gets no joint.
    if (other == own->anchor_.body) return true;
    const Transform& ot = own->transform();
    Matrix2D ownPose = Matrix2D::Trs(ot.position().XY(), ot.rotation(), {1, 1});
    // One world point is expressed in the space of both bodies. With the ground as partner, an
    // unrotated own body at (3,0) and the point at (2,0), la is (2,0) and lb is (-1,0).
    Vector2 worldAnchor = j.transform().TransformPoint(j.anchor_);
    Vector2 la = otherPose.Inverse().Apply(worldAnchor);
    Vector2 lb = ownPose.Inverse().Apply(worldAnchor);
    float otherAngle = j.hasConnected_ ? j.connected_->transform().rotation() : 0.0f;

    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = own->anchor_.body;
    def.localAnchorA.Set(la.x, la.y);
    def.localAnchorB.Set(lb.x, lb.y);
    // The present angle between the bodies becomes the joint's zero, so limits count from the pose
    // at building time. With the own body at 90 degrees and the other at 30, the reference is 60
    // and the joint starts at 0.
    def.referenceAngle = (ot.rotation() - otherAngle) * DEG2RAD;
    def.enableLimit = j.useLimits_;
    // Limits given the wrong way round are swapped, since Box2D expects the lower one first: 45
    // and -45 become -45 to 45.
    def.lowerAngle = std::min(j.lower_, j.upper_) * DEG2RAD;
    def.upperAngle = std::max(j.lower_, j.upper_) * DEG2RAD;
    def.enableMotor = j.useMotor_;
    def.motorSpeed = j.motorSpeed_ * DEG2RAD;
    def.maxMotorTorque = j.maxMotorTorque_;
    def.collideConnected = j.enableCollision_;
    // SayGoodbye finds the hinge through this pointer.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
    j.joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
    joints_.push_back(&j);
    return true;
}

void PhysicsWorld::AddEffector(BuoyancyEffector2D& effector) {
    if (std::find(effectors_.begin(), effectors_.end(), &effector) == effectors_.end())
        effectors_.push_back(&effector);
}

void PhysicsWorld::RemoveEffector(BuoyancyEffector2D& effector) {
    std::erase(effectors_, &effector);
}

void PhysicsWorld::ProcessPending() {
    if (pendingJoints_.empty()) return;
    // The list is taken out first, so that hinges which fail again can be put back without
    // disturbing the loop.
    auto pending = std::move(pendingJoints_);
    pendingJoints_.clear();
    for (HingeJoint2D* j : pending)
        if (!BuildJoint(*j)) pendingJoints_.push_back(j);
}

void PhysicsWorld::SyncTransforms() {
    // Every query syncs first; with thousands of bodies, walking them all when nothing has moved
    // made each of the bot's ray casts cost as much as a whole step.
    const SyncStamp stamp{Transform::LatestVersion(), GameObject::LayerChanges(), triggerGeneration_, anchorChanges_};
    // The stamp is taken before the walk. If the walk itself raises triggerGeneration_, the next
    // call walks once more and then settles.
    if (synced_ && stamp == lastSync_) return;
    synced_ = true;
    lastSync_ = stamp;
    for (BodyAnchor* anchor : anchors_) {
        b2Body* body = anchor->body;
        // Implicit static bodies exist only while their collider is enabled.
        if (anchor->rigidbody && !body->IsEnabled()) continue;
        const Transform& t = anchor->object->transform();
        unsigned long long v = t.version();
        bool moved = v != anchor->version;
        if (moved) {
            anchor->version = v;
            Vector3 p = t.position();
            float angle = t.rotation() * DEG2RAD;
            const b2Vec2& bp = body->GetPosition();
            // A new version does not prove a new pose, as a change of scale alone shows. Comparing
            // with the body avoids moving and waking it without need.
            if (std::fabs(p.x - bp.x) > 1e-6f || std::fabs(p.y - bp.y) > 1e-6f ||
                std::fabs(angle - body->GetAngle()) > 1e-7f) {
                // A teleport keeps the body's own velocity: a rider carried by its parent moves on as it was.
                body->SetTransform(b2Vec2(p.x, p.y), angle);
                if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
                // Static triggers are kept in a separate tree with the boxes they had when it was
                // built, so a moved static body makes that tree stale.
                if (body->GetType() == b2_staticBody) ++triggerGeneration_;
            }
        }
        for (std::size_t i = 0; i < anchor->colliders.size(); ++i) {
            Collider2D* c = anchor->colliders[i];
            if (c->gameObject().layer() != c->layer_) RefilterCollider(*c);
            // A collider on the body's own object shares its transform, so there is nothing to
            // check while that has not moved.
            if (!moved && &c->gameObject() == anchor->object) continue;
            unsigned long long cv = c->gameObject().transform().version();
            if (!moved && cv == c->version_) continue;
            c->version_ = cv;
            // What counts is the pose relative to the body. When both move together it stays the
            // same and the fixtures are kept; a local shift or a new scale leads to a rebuild.
            if (!SameMatrix(BodyMatrix(*c, *anchor), c->bodyMatrix_)) BuildFixtures(*c);
        }
    }
}

void PhysicsWorld::PhysicsStep(Runtime&, float dt) {
    Step(dt);
}

void PhysicsWorld::EndFrame(Runtime&) {
    contacts_->Flush();
}

void PhysicsWorld::Step(float dt) {
    // Also turns away NaN. The move targets below divide by dt, so zero must not get through.
    if (!(dt > 0)) return;
    contacts_->Flush();
    // Waiting hinges and changed transforms are dealt with before the effectors and the step, so
    // that both work on the current state.
    ProcessPending();
    SyncTransforms();
    ApplyEffectors();

    for (BodyAnchor* anchor : rigidAnchors_) {
        Rigidbody2D* rb = anchor->rigidbody;
        if (!rb->hasMoveTarget_ && !rb->hasRotateTarget_) continue;
        b2Body* body = anchor->body;
        // Static and disabled bodies cannot be driven by velocity. Their targets are dropped, so
        // they do not take effect later.
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) {
            rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
            continue;
        }
        // The body's own velocity is kept aside, because the step borrows it to carry the body to
        // its target.
        restoreVelocities_.emplace_back(rb, body->GetLinearVelocity());
        if (rb->hasMoveTarget_) {
            // This velocity covers the way in one step: from x = 1 to 1.5 with dt = 0.02 it is 25
            // units a second. Going by velocity rather than teleporting lets the solver push what
            // is in the way.
            b2Vec2 delta = b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - body->GetPosition();
            body->SetLinearVelocity(b2Vec2(delta.x / dt, delta.y / dt));
        }
        if (rb->hasRotateTarget_)
            body->SetAngularVelocity((rb->rotateTarget_ * DEG2RAD - body->GetAngle()) / dt);
        body->SetAwake(true);
    }

    stepping_ = true;
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    stepping_ = false;
    ++stepCount_;

    // The borrowed speed must not last beyond the step, or the body would keep flying past its
    // target. A body that was turned to a target angle ends with no spin.
    for (auto& [rb, velocity] : restoreVelocities_) {
        if (rb->anchor_.body) {
            rb->anchor_.body->SetLinearVelocity(velocity);
            if (rb->hasRotateTarget_) rb->anchor_.body->SetAngularVelocity(0);
        }
        rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    }
    restoreVelocities_.clear();

    // Poses are written back before the contacts are flushed, so that handlers see transforms from
    // after the step. Trigger pairs must be found before Evaluate, because Touch marks them with
    // the same step count.
    WriteBack();
    FindNonDynamicTriggerPairs();
    contacts_->Evaluate(stepCount_);
    contacts_->Flush();
}

void PhysicsWorld::WriteBack() {
    // Kept between calls to reuse its memory, so it must be cleared on entry.
    static thread_local std::vector<std::pair<int, BodyAnchor*>> moved;
    moved.clear();
    bool nested = false;
    for (BodyAnchor* anchor : rigidAnchors_) {
        b2Body* body = anchor->body;
        // Static, sleeping and disabled bodies were not moved by the step, so their transforms
        // stay as they are.
        if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        int depth = anchor->object->parent() ? Depth(anchor->object) : 0;
        nested |= depth > 0;
        moved.emplace_back(depth, anchor);
    }
    // Parents first, so a child body's pose is written relative to its parent's new pose.
    if (nested)
        std::stable_sort(moved.begin(), moved.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, anchor] : moved) {
        Transform& t = anchor->object->transform();
        const b2Vec2& p = anchor->body->GetPosition();
        float degrees = anchor->body->GetAngle() * RAD2DEG;
        // For a root, local and world pose are the same, so the local one can be set directly. In
        // both branches z is kept, since Box2D knows nothing of it.
        if (depth == 0) {
            t.SetLocalPosition({p.x, p.y, t.localPosition().z});
            t.SetLocalRotation(degrees);
        } else {
            t.SetPosition({p.x, p.y, t.position().z});
            t.SetRotation(degrees);
        }
    }
    // Versions are recorded in a second pass, once all poses are written, so that a later write
    // cannot make them stale. SyncTransforms would take a mismatch for a move made by the game.
    for (auto& [depth, anchor] : moved) {
        anchor->version = anchor->object->transform().version();
        for (Collider2D* c : anchor->colliders) c->version_ = c->gameObject().transform().version();
    }
}

void PhysicsWorld::FindNonDynamicTriggerPairs() {
    // Box2D makes no contacts between two non-dynamic bodies; triggers still see each other here.
    static thread_local std::vector<BodyAnchor*> kinematic;
    static thread_local std::vector<std::pair<b2Fixture*, int32>> kinematicTriggers;
    kinematic.clear();
    kinematicTriggers.clear();
    for (BodyAnchor* anchor : rigidAnchors_) {
        b2Body* body = anchor->body;
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        kinematic.push_back(anchor);
        for (Collider2D* c : anchor->colliders)
            if (c->isTrigger_)
                for (b2Fixture* f : c->fixtures_)
                    for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k)
                        kinematicTriggers.emplace_back(f, k);
    }
    // A pair needs at least one kinematic body here; two static bodies are not tested against each
    // other.
    if (kinematic.empty()) return;

    // Static triggers seldom change, so their tree is rebuilt only if the generation has moved on
    // since the last build.
    if (builtTriggerGeneration_ != triggerGeneration_) {
        builtTriggerGeneration_ = triggerGeneration_;
        for (int32 proxy : staticTriggerProxies_) staticTriggers_.DestroyProxy(proxy);
        staticTriggerProxies_.clear();
        staticTriggerFixtures_.clear();
        for (BodyAnchor* anchor : anchors_) {
            if (anchor->body->GetType() != b2_staticBody || !anchor->body->IsEnabled()) continue;
            for (Collider2D* c : anchor->colliders)
                if (c->isTrigger_)
                    for (b2Fixture* f : c->fixtures_)
                        for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k)
                            staticTriggerFixtures_.emplace_back(f, k);
        }
        // Each proxy stores its entry's index rather than a pointer, so the order of
        // staticTriggerFixtures_ must not change until the next rebuild.
        for (std::size_t i = 0; i < staticTriggerFixtures_.size(); ++i) {
            auto [f, k] = staticTriggerFixtures_[i];
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), k);
            staticTriggerProxies_.push_back(staticTriggers_.CreateProxy(box, reinterpret_cast<void*>(i)));
        }
    }
    // With no trigger on either side there is nothing to report.
    if (staticTriggerFixtures_.empty() && kinematicTriggers.empty()) return;

    struct Tester {
        PhysicsWorld* world = nullptr;
        Collider2D* ca = nullptr;
        b2Fixture* fa = nullptr;
        int32 ka = 0;
        b2AABB box;
        // Bounding boxes have already met when this runs; here the pair must also pass the layer
        // matrix and an exact overlap test. Two kinematic triggers find each other from both
        // sides, so Touch may get the same pair twice in a step, in either order.
        void Test(b2Fixture* fb, int32 kb) const {
            Collider2D* cb = ColliderOf(fb);
            if (!cb || cb == ca || !cb->live_ || fa->GetBody() == fb->GetBody()) return;
            if (!world->ShouldCollide(*ca, *cb)) return;
            if (b2TestOverlap(fa->GetShape(), ka, fb->GetShape(), kb, fa->GetBody()->GetTransform(),
                              fb->GetBody()->GetTransform()))
                world->contacts_->Touch(*ca, *cb, world->stepCount_);
        }
    };
    // A trigger on a kinematic body looks through the whole world for static and kinematic colliders.
    struct WorldQuery : b2QueryCallback {
        const Tester* tester = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            // Pairs with a dynamic body already get contacts from Box2D itself.
            if (other->GetBody()->GetType() == b2_dynamicBody) return true;
            for (int32 j = 0; j < other->GetShape()->GetChildCount(); ++j)
                if (b2TestOverlap(tester->box, other->GetAABB(j))) tester->Test(other, j);
            return true;
        }
    };
    // A solid one needs only triggers: the static ones from their tree, the kinematic ones listed.
    struct TreeQuery {
        const Tester* tester;
        const PhysicsWorld* world;
        bool QueryCallback(int32 proxy) {
            // Turns the proxy's stored index back into the fixture and child it was built from.
            auto i = reinterpret_cast<std::size_t>(world->staticTriggers_.GetUserData(proxy));
            const auto& entry = world->staticTriggerFixtures_[i];
            tester->Test(entry.first, entry.second);
            return true;
        }
    };
    Tester tester{this, nullptr, nullptr, 0, {}};
    for (BodyAnchor* anchor : kinematic) {
        for (Collider2D* c : anchor->colliders) {
            for (b2Fixture* f : c->fixtures_) {
                for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
                    tester.ca = c;
                    tester.fa = f;
                    tester.ka = k;
                    // The box is computed from the body's pose after the step.
                    f->GetShape()->ComputeAABB(&tester.box, f->GetBody()->GetTransform(), k);
                    if (c->isTrigger_) {
                        WorldQuery q;
                        q.tester = &tester;
                        world_->QueryAABB(&q, tester.box);
                        continue;
                    }
                    TreeQuery q{&tester, this};
                    if (!staticTriggerFixtures_.empty()) staticTriggers_.Query(&q, tester.box);
                    for (auto [other, j] : kinematicTriggers) {
                        b2AABB ob;
                        other->GetShape()->ComputeAABB(&ob, other->GetBody()->GetTransform(), j);
                        if (b2TestOverlap(tester.box, ob)) tester.Test(other, j);
                    }
                }
            }
        }
    }
}

void PhysicsWorld::ObjectDestroying(GameObject& object) {
    // The destroyed subtree is handled once, at its top: its children are told too, and a walk over
    // every body for each of them made tearing down a large level quadratic.
    if (object.parent() && object.parent()->IsDestroying()) return;
    // What rides a carrier was parented to it at run time; it goes back to where it came from.
    for (std::size_t i = 0; i < rigidAnchors_.size(); ++i) {
        // Covers bodies carried by the dying object, such as a player parented to a moving
        // platform at run time. If the player had no parent when its anchor was registered, it
        // becomes a root again and outlives the platform.
        BodyAnchor* anchor = rigidAnchors_[i];
        Rigidbody2D* rb = anchor->rigidbody;
        GameObject* rider = anchor->object;
        if (rb->destroyed_ || rider == &object || rider->IsDestroying()) continue;
        GameObject* home = anchor->homeParent.Get();
        // A rider still under its original parent belongs to that parent and shares its fate. One
        // outside the dying subtree is not affected.
        if (rider->parent() == home || !IsDescendant(rider, &object)) continue;
        // If the home is going too, there is nowhere to return to, and the rider goes down with
        // the subtree.
        if (home && (home->IsDestroying() || home == &object || IsDescendant(home, &object))) continue;
        rider->transform().SetParent(home ? &home->transform() : nullptr, true);
    }
}

}  // namespace engine
