#pragma once

#include <any>

#include "engine/core/Component.h"
#include "game/core/FSMState.h"

namespace game {

// The component that holds a machine's current state and forwards its object's notifications to it
//. Concrete machines derive from it and keep their states as fields.
class FSMSystem : public engine::Component {
public:
    FSMState* currentState = nullptr;

    // Exits the current state (if any) and enters `newState`, even when it is the current one.
    void GotoState(FSMState* newState);
    void GotoState(FSMState* newState, const std::any& data);

    // Called by animation events; nothing happens without a current state.
    void OnMiddleAnim();
    void OnEndAnim();

    void Update() final;
    void LateUpdate() final;
    void FixedUpdate() final;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    // The machine's own work, every frame, late frame or physics step whatever the state.
    virtual void OnSystemUpdate() {}
    virtual void OnSystemLateUpdate() {}
    virtual void OnSystemFixedUpdate() {}
};

}  // namespace game
