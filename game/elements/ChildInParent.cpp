/*
 * Makes a body the child of the carrier it touches and, when that contact ends, of the object that
 * was its parent in Start. That first parent is kept as a handle, so its destruction in the
 * meantime can be noticed on the way back.
 */
#include "game/elements/ChildInParent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/IParent.h"

namespace game {

namespace {

IParent* CarrierOf(const engine::Collision2D& collision) {
    return collision.gameObject ? collision.gameObject->GetComponent<IParent>() : nullptr;
}

}  // namespace

void ChildInParent::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChildInParent>("ChildInParent");
}

void ChildInParent::Start() {
    engine::GameObject* parent = gameObject().parent();
    hadParent_ = parent != nullptr;
    currentParrent = parent ? parent->Handle() : engine::ObjectHandle();
}

void ChildInParent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A carrier already being destroyed is refused, so the body is not attached to an object on
    // its way out.
    if (!CarrierOf(collision) || collision.gameObject->IsDestroying()) return;
    transform().SetParent(&collision.gameObject->transform());
}

void ChildInParent::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!CarrierOf(collision)) return;
    engine::GameObject* home = currentParrent.Get();
    // A first parent that has gone since leaves the body at the top of the scene.
    if (hadParent_ && (!home || home->IsDestroying())) home = nullptr;
    transform().SetParent(home ? &home->transform() : nullptr);
}

}  // namespace game
