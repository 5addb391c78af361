#pragma once

#include <functional>
#include <vector>

#include "game/core/ReactionParameters.h"

namespace game {

// A bound call of a parameter's IsPass.
using CheckingPass = std::function<bool(CompareType, const BoxedValue&)>;

struct ConditionForm {
    int parameterID = 0;
    CheckingPass compareFunc;
    CompareType compareType = CompareType::BooleanTrue;
    BoxedValue compareValue;
};

// A piece of behaviour guarded by conditions on parameters.
class BaseReaction {
public:
    virtual ~BaseReaction() = default;

    void AddCondition(int parameterID, CompareType compareType, BoxedValue value) {
        conditionList.push_back(ConditionForm{parameterID, nullptr, compareType, value});
    }
    void SetAction(std::function<void()> action) {
        if (action) _runAction = std::move(action);
    }
    virtual void SetActive(bool active) { _isActive = active; }
    // Active when every condition passes, checked in order up to the first that fails.
    void CheckActiveState() {
        for (const ConditionForm& condition : conditionList) {
            if (!condition.compareFunc ||
                !condition.compareFunc(condition.compareType, condition.compareValue)) {
                SetActive(false);
                return;
            }
        }
        SetActive(true);
    }
    virtual void Run() {
        if (_isActive && _runAction) _runAction();
    }
    bool isActive() const { return _isActive; }

    std::vector<ConditionForm> conditionList;
    std::function<void()> _runAction;
    bool _isActive = false;
};

}  // namespace game
