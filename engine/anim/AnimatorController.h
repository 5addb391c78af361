#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Resources;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero is true
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // parameter id
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// Transitions are instantaneous: the new state starts at time 0 on the frame the transition is taken.
struct AnimatorTransition {
    int to = -1;  // state index
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
};

// A state behaviour to make for each animator, by registered type name (StateBehaviourRegistry).
struct BehaviourSpec {
    std::string type;
    nlohmann::json params;
};

struct AnimatorStateDef {
    std::string name;
    int id = 0;
    std::shared_ptr<const AnimationClip> clip;  // null for an empty state
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    std::vector<BehaviourSpec> behaviours;
};

// The shared, read-only graph of an animator: parameters, states with clips, and transitions.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's own
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindStateById(int id) const;
    const AnimatorParameter* FindParameter(int id) const;

    // {"name", "parameters": [{"name", "type": "trigger|bool|float|int", "default"}], "defaultState",
    //  "states": [{"name", "clip": {...AnimationClip...} | null, "speed", "behaviours": [{"type", ...}],
    //              "transitions": [{"to", "hasExitTime", "exitTime", "conditions": [{"parameter",
    //              "mode": "if|ifNot|greater|less|equals|notEqual", "threshold"}]}]}],
    //  "anyState": [transitions]}
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, std::string& error);
    // Loads and caches a controller file of the assets folder ("Anim/Gate").
    static std::shared_ptr<const AnimatorController> Load(Resources& resources, std::string_view path,
                                                          std::string& error);
};

}  // namespace engine
