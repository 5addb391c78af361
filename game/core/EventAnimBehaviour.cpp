/*
 * Raises the state machine's OnMiddleAnim once the animation state has run for timeAttack, and
 * again later while the state lasts. The machine is looked up afresh at each entry.
 */
#include "game/core/EventAnimBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/core/FSMSystem.h"

namespace game {

void EventAnimBehaviour::OnStateEnter(engine::GameObject& animated, const AnimatorStateInfo&) {
    timeCount = 0;
    FSMSystem* machine = animated.GetComponentInParent<FSMSystem>();
    fsmSystem_ = {};
    if (machine) fsmSystem_ = engine::Handle<FSMSystem>(machine, machine->gameObject().Life());
}

void EventAnimBehaviour::OnStateUpdate(engine::GameObject&, const AnimatorStateInfo& state, float deltaTime) {
    timeCount += deltaTime;
    if (timeCount < timeAttack) return;
    // Starting below zero delays the next event: with length 1 and timeAttack 0.5 it comes 1.5
    // seconds later.
    timeCount = -state.length;
    // Guarded like OnMiddleAnim: no machine or no current state means no event.
    if (FSMSystem* machine = fsmSystem()) machine->OnMiddleAnim();
}

FSMSystem* EventAnimBehaviour::fsmSystem() const {
    return fsmSystem_.Get();
}

}  // namespace game
