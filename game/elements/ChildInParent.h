#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets a loose body (a crate, a cart) ride a carrier: while it touches an object marked IParent it
// is that object's child; when such a contact ends it goes back to the parent it had at its first
// frame, whichever carrier it left.
class ChildInParent : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    // The parent at the first frame; empty for a top-level object.
    engine::ObjectHandle currentParrent;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

  private:
    bool hadParent_ = false;
};

}  // namespace game
