#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Collider2D;

// Engine-internal: pairs of colliders in contact, counted from Box2D's begin and end callbacks
// (and from the world's own test for triggers between two non-dynamic bodies), turned into
// enter, stay and exit events after each step and delivered once the world is unlocked.
class ContactBuffer {
  public:
    void Begin(b2Contact& contact);
    void End(b2Contact& contact);
    // A trigger pair of two non-dynamic bodies found overlapping in this step.
    void Touch(Collider2D& a, Collider2D& b, long long step);
    // Ends every contact of the collider at once (disabled, destroyed, trigger flag changed).
    void RemoveCollider(Collider2D& collider);
    // Forgets the collider's pairs without events (the collider is being freed).
    void Purge(Collider2D& collider);
    // Turns the pairs into events after a step; records that stopped touching are dropped.
    void Evaluate(long long step);
    // Delivers queued events, including those that handlers add while it runs.
    void Flush();
    bool delivering() const { return delivering_; }
    std::size_t pairCount() const { return records_.size(); }
    void Clear();

  private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Record {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        std::uint64_t key = 0;
        int count = 0;
        long long touchedStep = -1;
        b2Contact* contact = nullptr;  // a touching Box2D contact of the pair, when one is known
        Vector2 relativeVelocity;      // b relative to a when the contact began
        bool trigger = false;
        bool reported = false;
    };
    // Events made after a step are delivered before anything can free an object, so they hold raw
    // pointers; ends queued by a disable or destroy outside a delivery also keep weak handles.
    struct Event {
        Kind kind = Kind::Enter;
        bool trigger = false;
        bool dead = false;
        int guard = -1;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        GameObject* aObject = nullptr;
        GameObject* bObject = nullptr;
        Vector2 relativeVelocity;
        int contactCount = 0;
        Vector2 points[2];
        Vector2 normal;  // from a towards b
        float separations[2] = {0, 0};
    };

    Record* Find(Collider2D& a, Collider2D& b, bool create);
    void Remove(std::size_t index);
    void Push(Kind kind, const Record& record, bool withPoints, bool guarded = false);
    bool Alive(const Event& event) const;
    // Whether any component that could handle contacts sits on the collider's or its body's object.
    static bool Listens(Collider2D& collider);
    void Deliver(const Event& event);
    void DeliverSide(const Event& event, bool sideA);

    std::vector<Record> records_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::vector<Event> queue_;
    std::vector<std::pair<ObjectHandle, ObjectHandle>> guards_;
    std::size_t head_ = 0;
    bool delivering_ = false;
};

}  // namespace engine
