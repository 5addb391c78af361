#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/core/BaseReaction.h"

namespace game {

// Evaluates the reactions once per physics step on shared parameters, right after the parameter
// updates have run. Trigger parameters stay set for exactly one step.
class ReactionController : public engine::IFixedTickable {
public:
    void AddParameter(int parameterID, ParameterType paramType, const BoxedValue& initValue);
    void AddReaction(std::shared_ptr<BaseReaction> reaction);
    // Runs at the start of every physics step, in the order added.
    void AddParameterUpdate(std::function<void()> update) { _parameterUpdates.push_back(std::move(update)); }

    void SetBool(int id, bool value) { SetParameterValue(id, value); }
    void SetTrigger(int id) { SetParameterValue(id, true); }
    void SetInt(int id, int value) { SetParameterValue(id, value); }
    void SetFloat(int id, float value) { SetParameterValue(id, value); }
    void SetParameterValue(int id, const BoxedValue& value);

    void LateTick() {}
    void FixedTick() override;

    const BaseParameter* GetParameter(int id) const;
    bool isAnyParameterDirty() const { return _isAnyParameterDirty; }
    bool isAnyTriggerParameterDirty() const { return _isAnyTriggerParameterDirty; }

    std::vector<std::shared_ptr<BaseReaction>> _reactionList;
    std::map<int, std::unique_ptr<BaseParameter>> _parameterDictionary;
    std::vector<std::function<void()>> _parameterUpdates;
    bool _isAnyParameterDirty = false;
    bool _isAnyTriggerParameterDirty = false;
};

}  // namespace game
