#pragma once

#include "engine/core/ObjectHandle.h"
#include "game/core/AnimatorStateBehaviour.h"

namespace game {

class FSMSystem;

// Turns an animation's progress into the current state's middle-of-animation event: it
// fires `timeAttack` seconds after the animation state is entered and, while the state keeps running,
// again every animation length plus `timeAttack`.
class EventAnimBehaviour : public AnimatorStateBehaviour {
public:
    float timeAttack = 0;
    float timeCount = 0;

    void OnStateEnter(engine::GameObject& animated, const AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::GameObject& animated, const AnimatorStateInfo& state,
                       float deltaTime) override;

    // The machine found at the last enter, or null (also once that machine is destroyed).
    FSMSystem* fsmSystem() const;

private:
    engine::Handle<FSMSystem> fsmSystem_;
};

}  // namespace game
