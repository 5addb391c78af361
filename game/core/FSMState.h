#pragma once

#include <any>

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

// Base of every state of an enemy or boss machine; every hook is empty by default.
class FSMState {
public:
    virtual ~FSMState() = default;

    virtual void OnEnter() {}
    virtual void OnEnter(const std::any& data) { (void)data; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}
    virtual void OnEventMiddleAnimation() {}
    virtual void OnEventEndAnimation() {}
    // The owning object is destroyed while this state is current.
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const engine::Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const engine::Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const engine::Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(engine::Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(engine::Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(engine::Collider2D& other) { (void)other; }
};

}  // namespace game
