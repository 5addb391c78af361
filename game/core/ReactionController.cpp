/*
 * Keeps a table of typed parameters and a list of reactions, and drives the reactions from
 * FixedTick. Setters change a parameter and raise dirty flags; FixedTick re-checks the conditions
 * only when something is dirty, then runs the reactions. Parameters must be registered before the
 * reactions that name them, because AddReaction binds each condition to its parameter at that
 * moment.
 */
#include "game/core/ReactionController.h"

#include <string>

#include "engine/di/ProgrammingError.h"

namespace game {

void ReactionController::AddParameter(int parameterID, ParameterType paramType, const BoxedValue& initValue) {
    // The first registration of an id wins; a second one changes neither its type nor its value.
    if (_parameterDictionary.contains(parameterID)) return;
    std::unique_ptr<BaseParameter> parameter;
    switch (paramType) {
        case ParameterType::Boolean:
            parameter = std::make_unique<BooleanParameter>();
            break;
        case ParameterType::Trigger:
            parameter = std::make_unique<TriggerParameter>();
            break;
        case ParameterType::Float:
            parameter = std::make_unique<FloatParameter>();
            break;
        case ParameterType::Integer:
            parameter = std::make_unique<IntegerParameter>();
            break;
        default:
            return;
    }
    parameter->SetValue(initValue);
    _parameterDictionary.emplace(parameterID, std::move(parameter));
}

void ReactionController::AddReaction(std::shared_ptr<BaseReaction> reaction) {
    if (!reaction) return;
    for (ConditionForm& condition : reaction->conditionList) {
        auto found = _parameterDictionary.find(condition.parameterID);
        if (found == _parameterDictionary.end()) {
            engine::ReportProgrammingError("reaction condition names unregistered parameter " +
                                           std::to_string(condition.parameterID));
            // The reaction is still added; this condition just keeps whatever compareFunc it
            // already had.
            continue;
        }
        BaseParameter* parameter = found->second.get();
        // The raw pointer stays valid because the map owns the parameter and no method here
        // replaces or removes an entry. The reaction must not be checked after this controller is
        // gone.
        condition.compareFunc = [parameter](CompareType type, const BoxedValue& value) {
            return parameter->IsPass(type, value);
        };
    }
    _reactionList.push_back(std::move(reaction));
}

void ReactionController::SetParameterValue(int id, const BoxedValue& value) {
    auto found = _parameterDictionary.find(id);
    if (found == _parameterDictionary.end()) return;
    BaseParameter& parameter = *found->second;
    // Writing the same value every step causes no re-check.
    if (parameter.IsValueEqual(value)) return;
    parameter.SetValue(value);
    _isAnyParameterDirty = true;
    if (parameter.paraType == ParameterType::Trigger) _isAnyTriggerParameterDirty = true;
}

void ReactionController::FixedTick() {
    // Updates come first so that the values they set are judged in this same step.
    for (auto& update : _parameterUpdates) update();
    if (_isAnyParameterDirty) {
        for (std::size_t i = 0; i < _reactionList.size(); ++i) _reactionList[i]->CheckActiveState();
        _isAnyParameterDirty = false;
    }
    // Index loop: an action may register further reactions; they run from the next step.
    const std::size_t count = _reactionList.size();
    for (std::size_t i = 0; i < count; ++i) _reactionList[i]->Run();
    // A trigger set before this step has been seen by CheckActiveState above, so it drops back to
    // false. SetValue raises no flag, hence the dirty flag set by hand: the next step re-checks
    // and finds the trigger off.
    if (_isAnyTriggerParameterDirty) {
        for (auto& [id, parameter] : _parameterDictionary)
            if (parameter->paraType == ParameterType::Trigger) parameter->SetValue(false);
        _isAnyParameterDirty = true;
        _isAnyTriggerParameterDirty = false;
    }
}

const BaseParameter* ReactionController::GetParameter(int id) const {
    auto found = _parameterDictionary.find(id);
    return found == _parameterDictionary.end() ? nullptr : found->second.get();
}

}  // namespace game
