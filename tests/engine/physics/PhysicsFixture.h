#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/Trace.h"

namespace physics_test {

using namespace engine;

constexpr int LAYER_BALL = 9;
constexpr int LAYER_TERRAIN = 10;
constexpr int LAYER_ELEMENT = 11;
constexpr int LAYER_ENEMY = 12;

// "Name" + number, spelled out so GCC 12 at -O3 sees no string concatenation to warn about.
inline std::string Numbered(const char* prefix, int i) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%d", prefix, i);
    return buffer;
}

// Records every contact hook as "receiver:Hook:other" and can run a handler on each.
class ContactProbe : public Component {
  public:
    explicit ContactProbe(testing_support::Trace& trace, bool stays = false) : trace_(trace), stays_(stays) {}
    std::function<void(const std::string& hook, Collider2D& other)> onEvent;

    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", *c.collider); }
    void OnCollisionStay2D(const Collision2D& c) override {
        if (stays_) Add("CollisionStay", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider); }
    void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override {
        if (stays_) Add("TriggerStay", other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }

  private:
    void Add(const std::string& hook, Collider2D& other) {
        trace_.Add(gameObject().name() + ":" + hook + ":" + other.gameObject().name());
        if (onEvent) onEvent(hook, other);
    }
    testing_support::Trace& trace_;
    bool stays_;
};

// A headless runtime with a physics world; Step runs whole frames of exactly one fixed step.
struct PhysicsScene {
    Runtime runtime;
    PhysicsWorld world{runtime};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(Time::FIXED_DELTA);
    }

    GameObject& Object(const std::string& name, Vector2 at, int layer = 0) {
        GameObject& o = runtime.CreateObject(name);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.SetLayer(layer);
        return o;
    }
    // A box with an optional body; type nullopt-like via `withBody` false means a plain static collider.
    BoxCollider2D& Box(GameObject& o, Vector2 size, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    Rigidbody2D& Body(GameObject& o, RigidbodyType2D type, float gravityScale = 1.0f) {
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetBodyType(type);
        rb.SetGravityScale(gravityScale);
        return rb;
    }
    GameObject& Ground(const std::string& name = "Ground", float top = 0, float width = 20) {
        GameObject& g = Object(name, {0, top - 0.5f}, LAYER_TERRAIN);
        Box(g, {width, 1});
        return g;
    }
};

}  // namespace physics_test
