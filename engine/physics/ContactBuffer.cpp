/*
 * Keeps one record per collider pair, turns the records into queued events and hands each event to
 * the components on both sides. Begin, End and Touch only update records; Evaluate, run after them
 * with the same step number, compares each record with what was already reported and queues
 * events; Flush then runs the handlers. records_ is a dense array and index_ maps pair keys to
 * positions in it, so single removals go through Remove to keep the two in step.
 */
#include "engine/physics/ContactBuffer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Needs the smaller serial first, as Find passes it, so both orders of a pair give one key.
// Serials 3 and 5 give 0x300000005; keys stay distinct while serials fit in 32 bits.
std::uint64_t PairKey(std::uint64_t a, std::uint64_t b) {
    return (a << 32) ^ b;
}

GameObject* BodyObjectOf(Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    if (!rb || &rb->gameObject() == &c.gameObject()) return nullptr;
    return &rb->gameObject();
}

// Objects made only of physics components have no contact handlers; their events are not built.
// Components are never removed one by one, so the component count tells when to look again.
bool ObjectListens(const GameObject& o, std::size_t& count, bool& listens) {
    const auto& components = o.components();
    if (components.size() == count) return listens;
    count = components.size();
    listens = false;
    for (const auto& c : components) {
        Component* p = c.get();
        if (!dynamic_cast<Collider2D*>(p) && !dynamic_cast<Rigidbody2D*>(p) &&
            !dynamic_cast<HingeJoint2D*>(p) && !dynamic_cast<BuoyancyEffector2D*>(p))
            listens = true;
    }
    return listens;
}

bool Receives(const GameObject* o) {
    return o && !o->IsDestroying() && o->activeInHierarchy();
}
}  // namespace

bool ContactBuffer::Listens(Collider2D& c) {
    if (ObjectListens(c.gameObject(), c.listenCount_, c.listens_)) return true;
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb && &rb->gameObject() != &c.gameObject() &&
           ObjectListens(rb->gameObject(), rb->listenCount_, rb->listens_);
}

ContactBuffer::Record* ContactBuffer::Find(Collider2D& x, Collider2D& y, bool create) {
    Collider2D* a = x.serial() < y.serial() ? &x : &y;
    Collider2D* b = a == &x ? &y : &x;
    std::uint64_t key = PairKey(a->serial(), b->serial());
    auto it = index_.find(key);
    if (it != index_.end()) return &records_[it->second];
    if (!create) return nullptr;
    Record r;
    r.a = a;
    r.b = b;
    r.key = key;
    r.trigger = a->isTrigger() || b->isTrigger();
    index_.emplace(key, records_.size());
    records_.push_back(r);
    return &records_.back();
}

void ContactBuffer::Remove(std::size_t i) {
    index_.erase(records_[i].key);
    // The last record fills the gap. When i is itself the last, this is skipped, since writing to
    // index_ would bring back the key just erased.
    if (i + 1 != records_.size()) {
        records_[i] = records_.back();
        index_[records_[i].key] = i;
    }
    records_.pop_back();
}

void ContactBuffer::Begin(b2Contact& contact) {
    Collider2D* ca = ColliderOf(contact.GetFixtureA());
    Collider2D* cb = ColliderOf(contact.GetFixtureB());
    if (!ca || !cb || !ca->live_ || !cb->live_) return;
    // Asked before the creating call, because only a new pair takes its relative velocity.
    // Colliders with several fixtures can begin several contacts, and a pair that parts and meets
    // again before Evaluate keeps its first value.
    bool fresh = Find(*ca, *cb, false) == nullptr;
    Record* r = Find(*ca, *cb, true);
    r->contact = &contact;
    if (++r->count == 1 && fresh) {
        b2Body* ba = r->a->fixtures_.empty() ? nullptr : r->a->fixtures_.front()->GetBody();
        b2Body* bb = r->b->fixtures_.empty() ? nullptr : r->b->fixtures_.front()->GetBody();
        if (ba && bb) {
            b2Vec2 v = bb->GetLinearVelocity() - ba->GetLinearVelocity();
            r->relativeVelocity = {v.x, v.y};
        }
    }
}

void ContactBuffer::End(b2Contact& contact) {
    Collider2D* ca = ColliderOf(contact.GetFixtureA());
    Collider2D* cb = ColliderOf(contact.GetFixtureB());
    if (!ca || !cb) return;
    Record* r = Find(*ca, *cb, false);
    if (!r) return;
    // A count of 0 leaves the record in place for Evaluate, which still needs it to queue the
    // exit.
    if (r->count > 0) --r->count;
    // Box2D may free the contact after this callback, so the pointer must not outlive it.
    if (r->contact == &contact) r->contact = nullptr;
}

void ContactBuffer::Touch(Collider2D& a, Collider2D& b, long long step) {
    Record* r = Find(a, b, true);
    r->touchedStep = step;
}

void ContactBuffer::RemoveCollider(Collider2D& collider) {
    for (std::size_t i = 0; i < records_.size();) {
        Record& r = records_[i];
        if (r.a != &collider && r.b != &collider) {
            ++i;
            continue;
        }
        // A pair not yet reported vanishes without events. Outside a delivery the event gets
        // handles, since its objects may be gone before the next Flush. Push copies what it needs
        // before Remove overwrites r.
        if (r.reported && (Listens(*r.a) || Listens(*r.b))) Push(Kind::Exit, r, false, !delivering_);
        Remove(i);
    }
}

void ContactBuffer::Purge(Collider2D& collider) {
    for (std::size_t i = 0; i < records_.size();) {
        if (records_[i].a == &collider || records_[i].b == &collider)
            Remove(i);
        else
            ++i;
    }
    // Entries are marked rather than erased, because Flush may be in the middle of this queue and
    // counts on head_.
    for (std::size_t i = head_; i < queue_.size(); ++i)
        if (queue_[i].a == &collider || queue_[i].b == &collider) queue_[i].dead = true;
}

void ContactBuffer::Evaluate(long long step) {
    for (std::size_t i = 0; i < records_.size();) {
        Record& r = records_[i];
        // Touch has to be repeated in each step: a pair touched in step 7 enters in Evaluate(7)
        // and, with no new touch or counted contact, exits in Evaluate(8).
        bool touching = r.count > 0 || r.touchedStep == step;
        bool listened = Listens(*r.a) || Listens(*r.b);
        if (touching) {
            if (listened) Push(r.reported ? Kind::Stay : Kind::Enter, r, true);
            // Set even when nobody listens, so a handler component added later sees a stay first,
            // not an enter.
            r.reported = true;
            ++i;
            continue;
        }
        // Begun and ended within one step (a fast hit) still reports both.
        if (listened && !r.reported) Push(Kind::Enter, r, false);
        if (listened) Push(Kind::Exit, r, false);
        Remove(i);
    }
}

void ContactBuffer::Push(Kind kind, const Record& r, bool withPoints, bool guarded) {
    Event e{};
    e.kind = kind;
    e.trigger = r.trigger;
    e.a = r.a;
    e.b = r.b;
    e.aObject = &r.a->gameObject();
    e.bObject = &r.b->gameObject();
    if (guarded) {
        e.guard = static_cast<int>(guards_.size());
        guards_.emplace_back(e.aObject->Handle(), e.bObject->Handle());
    }
    e.relativeVelocity = r.relativeVelocity;
    if (!r.trigger && withPoints && !r.a->fixtures_.empty() && !r.b->fixtures_.empty()) {
        // Walk the contact list of the body with fewer contacts: terrain touches everything.
        b2Body* ba = r.a->fixtures_.front()->GetBody();
        b2Body* bb = r.b->fixtures_.front()->GetBody();
        b2Body* walk = ba->GetType() == b2_staticBody ? bb : ba;
        b2ContactEdge* edge = walk->GetContactList();
        // The first round tries the remembered contact, if there is one, and later rounds take c
        // from the edge list. The first touching contact of this pair supplies the points, so a
        // pair with several contacts reports one manifold.
        for (b2Contact* c = r.contact; c || edge; c = nullptr) {
            if (!c) {
                c = edge->contact;
                edge = edge->next;
            }
            if (!c->IsTouching()) continue;
            Collider2D* fa = ColliderOf(c->GetFixtureA());
            Collider2D* fb = ColliderOf(c->GetFixtureB());
            if (!((fa == r.a && fb == r.b) || (fa == r.b && fb == r.a))) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal runs from fixture A to fixture B. If fixture A belongs to r.b, (1, 0)
            // becomes (-1, 0), so the event's normal points from a to b.
            float flip = fa == r.a ? 1.0f : -1.0f;
            e.normal = {wm.normal.x * flip, wm.normal.y * flip};
            e.contactCount = c->GetManifold()->pointCount;
            for (int p = 0; p < e.contactCount && p < 2; ++p) {
                e.points[p] = {wm.points[p].x, wm.points[p].y};
                e.separations[p] = wm.separations[p];
            }
            break;
        }
    }
    queue_.push_back(e);
}

void ContactBuffer::Flush() {
    if (delivering_) return;
    delivering_ = true;
    while (head_ < queue_.size()) {
        // Copied, because a handler that disables a collider can push to queue_ and move its
        // storage. A nested Flush returns at once and leaves its events to this loop.
        Event e = queue_[head_++];
        Deliver(e);
    }
    queue_.clear();
    guards_.clear();
    head_ = 0;
    delivering_ = false;
}

bool ContactBuffer::Alive(const Event& e) const {
    if (e.dead) return false;
    if (e.guard < 0) return true;
    const auto& g = guards_[static_cast<std::size_t>(e.guard)];
    return g.first.IsAlive() && g.second.IsAlive();
}

void ContactBuffer::Deliver(const Event& e) {
    // Colliders are only read while their objects exist; a scene unload may have freed them.
    if (!Alive(e)) return;
    DeliverSide(e, true);
    DeliverSide(e, false);
}

void ContactBuffer::DeliverSide(const Event& e, bool sideA) {
    Collider2D* self = sideA ? e.a : e.b;
    Collider2D* other = sideA ? e.b : e.a;
    GameObject* receivers[2] = {sideA ? e.aObject : e.bObject, BodyObjectOf(*self)};

    Collision2D collision;
    if (!e.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.gameObject = &other->gameObject();
        // Each side sees the other's motion relative to itself: with a at 2 and b at 5 along x,
        // a's handlers get 3 and b's get -3.
        collision.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
        collision.contactCount = e.contactCount;
        // The normal points from the other collider towards the receiver's: for a left of b, a
        // gets (-1, 0) and b gets (1, 0).
        Vector2 normal = sideA ? -e.normal : e.normal;
        for (int p = 0; p < e.contactCount && p < 2; ++p)
            collision.contacts[p] = {e.points[p], normal, e.separations[p]};
    }

    for (GameObject* object : receivers) {
        if (!Receives(object)) continue;
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Component* c = object->components()[i].get();
            if (e.trigger) {
                switch (e.kind) {
                    case Kind::Enter:
                        c->OnTriggerEnter2D(*other);
                        break;
                    case Kind::Stay:
                        c->OnTriggerStay2D(*other);
                        break;
                    case Kind::Exit:
                        c->OnTriggerExit2D(*other);
                        break;
                }
            } else {
                switch (e.kind) {
                    case Kind::Enter:
                        c->OnCollisionEnter2D(collision);
                        break;
                    case Kind::Stay:
                        c->OnCollisionStay2D(collision);
                        break;
                    case Kind::Exit:
                        c->OnCollisionExit2D(collision);
                        break;
                }
            }
            // A handler that deactivates or destroys its own object ends this object's share.
            if (!Receives(object)) break;
        }
    }
}

// Called from a handler, this empties the queue under Flush, whose loop then stops after the
// current event unless more is queued. delivering_ is left alone, as Flush resets it itself.
void ContactBuffer::Clear() {
    records_.clear();
    index_.clear();
    queue_.clear();
    guards_.clear();
    head_ = 0;
}

}  // namespace engine
