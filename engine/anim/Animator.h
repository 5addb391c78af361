#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object: one current state whose clip drives positions, scales,
// rotations, alpha and active flags of the object and its children; parameters pick transitions.
//
// Each frame's animation step: advance the state's time by delta x speed x state speed, apply the
// clip, send the clip's events that were passed, tell the state's behaviours (OnStateUpdate), then
// take at most one transition whose conditions hold; the new state is entered at time 0 and applied
// at once. A trigger stays set until a transition that tests it is taken, which resets it.
// Disabling the animator forgets its state and parameters; it starts again from the default state.
class Animator : public Component, public IAnimated {
public:
    Animator() = default;
    ~Animator() override;

    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    // Keeps the state, its time and the parameters through a deactivation instead of starting over.
    bool keepStateOnDisable = false;
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool HasParameter(int id) const;

    // Jumps to a state now (at a normalized time), without transitions; false if there is no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    bool HasState(std::string_view stateName) const;
    AnimatorStateInfo GetCurrentStateInfo() const;
    // Empty before the first update has entered the default state.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }

    // Attaches a behaviour made in code to a state of the current controller (on top of the
    // controller's own); false when there is no such state. A new controller drops it.
    bool AddBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
    // The first behaviour of type T on a state, or on any state when the name is empty.
    template <class T>
    T* GetBehaviour(std::string_view stateName = {}) const {
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            if (!stateName.empty() && !StateNameIs(static_cast<int>(i), stateName)) continue;
            for (auto& b : behaviours_[i])
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }

    // Advances by `delta` seconds of the animator's own time, as the animation step does.
    void Step(float delta);
    void Advance(float scaled, float unscaled) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        int id;
        AnimatorParameterType type;
        float value;
    };

    Param* FindParam(int id, AnimatorParameterType type, const char* operation);
    const Param* FindParam(int id) const;
    bool StateNameIs(int index, std::string_view name) const;
    void ResetParameters();
    void BuildBehaviours();
    void EnterState(int index, float time);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    float StateLength() const;
    AnimatorStateInfo InfoFor(int index) const;
    void ApplyPose();
    void FireEvents(float from, float to);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    int current_ = -1;
    float stateTime_ = 0;  // seconds of clip time since the state was entered (not wrapped)
    unsigned epoch_ = 0;   // changes on every state entry, so callbacks can tell the state moved on
};

}  // namespace engine
