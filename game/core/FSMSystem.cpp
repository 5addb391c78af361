/*
 * Routes an object's frame, physics, collision and animation notifications to one current state,
 * and drops them while there is none. GotoState swaps that state; Update, LateUpdate and
 * FixedUpdate also run the machine's own hook after the state's, so the hook sees a state chosen
 * during that same call.
 */
#include "game/core/FSMSystem.h"

namespace game {

void FSMSystem::GotoState(FSMState* newState) {
    if (currentState) currentState->OnExit();
    // The pointer changes between the two calls: OnExit still sees the old state as current and
    // OnEnter sees the new one, so a GotoState made inside OnEnter exits the new state. Null
    // leaves the machine without a state.
    currentState = newState;
    if (currentState) currentState->OnEnter();
}

void FSMSystem::GotoState(FSMState* newState, const std::any& data) {
    if (currentState) currentState->OnExit();
    currentState = newState;
    if (currentState) currentState->OnEnter(data);
}

void FSMSystem::OnMiddleAnim() {
    if (currentState) currentState->OnEventMiddleAnimation();
}

void FSMSystem::OnEndAnim() {
    if (currentState) currentState->OnEventEndAnimation();
}

void FSMSystem::Update() {
    if (currentState) currentState->OnUpdate();
    OnSystemUpdate();
}

void FSMSystem::LateUpdate() {
    if (currentState) currentState->OnLateUpdate();
    OnSystemLateUpdate();
}

void FSMSystem::FixedUpdate() {
    if (currentState) currentState->OnFixedUpdate();
    OnSystemFixedUpdate();
}

void FSMSystem::OnDestroy() {
    if (currentState) currentState->OnDestroy();
}

void FSMSystem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (currentState) currentState->OnCollisionEnter2D(collision);
}

void FSMSystem::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (currentState) currentState->OnCollisionStay2D(collision);
}

void FSMSystem::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (currentState) currentState->OnCollisionExit2D(collision);
}

void FSMSystem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (currentState) currentState->OnTriggerEnter2D(other);
}

void FSMSystem::OnTriggerStay2D(engine::Collider2D& other) {
    if (currentState) currentState->OnTriggerStay2D(other);
}

void FSMSystem::OnTriggerExit2D(engine::Collider2D& other) {
    if (currentState) currentState->OnTriggerExit2D(other);
}

}  // namespace game
