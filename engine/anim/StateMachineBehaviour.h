#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Animator;

// What a behaviour is told about the state it is attached to.
struct AnimatorStateInfo {
    std::string_view name;
    int nameHash = 0;
    float length = 0;          // seconds one pass of the state lasts at its current speed
    float normalizedTime = 0;  // passes played since the state was entered (1.5 = halfway through the second)
    float speed = 1;           // state speed times animator speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Code attached to an animator state; each animator gets its own instances.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // The state became current; its time is 0.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    // Every animator update after the one that entered the state; `deltaTime` is the frame's delta
    // in the animator's time mode (not multiplied by speed).
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, float /*deltaTime*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

// Makes behaviours named in controller files. A factory gets the behaviour's JSON entry.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& params)>;

    static StateBehaviourRegistry& Default();

    void Register(std::string typeName, Factory factory) {
        factories_[std::move(typeName)] = std::move(factory);
    }
    bool IsRegistered(std::string_view typeName) const {
        return factories_.find(typeName) != factories_.end();
    }
    // Null when the type is unknown.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName,
                                                  const nlohmann::json& params) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
