#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What a behaviour attached to an animator state is told about the state.
struct AnimatorStateInfo {
    // Seconds one pass of the state's animation takes.
    float length = 0;
};

// The game-side contract of a behaviour on an animator state (state machines, the checkpoint flag, the progress strip). The engine's
// animator (engine/anim) calls these through an adapter: enter, then every frame's update with the
// frame time, then exit.
class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual void OnStateEnter(engine::GameObject& animated, const AnimatorStateInfo& state) {
        (void)animated;
        (void)state;
    }
    virtual void OnStateUpdate(engine::GameObject& animated, const AnimatorStateInfo& state,
                               float deltaTime) {
        (void)animated;
        (void)state;
        (void)deltaTime;
    }
    virtual void OnStateExit(engine::GameObject& animated, const AnimatorStateInfo& state) {
        (void)animated;
        (void)state;
    }
};

}  // namespace game
