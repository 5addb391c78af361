/*
 * Watches three levers and switches a mechanism on while the outer two are tilted past the
 * threshold and the middle one is not. Start resolves and sorts the levers, then enters the off
 * state; from there each update compares IsSolved() with the current state and changes over when
 * they disagree. Entering a state gives the mechanism its order with Value().
 */
#include "game/mechanisms/switch/SwitchsCombined.h"

#include <algorithm>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CutSceneController.h"
#include "game/elements/MoveByObjectControl.h"
#include "game/mechanisms/switch/SwitchController.h"
#include "game/mechanisms/switch/SwitchObjectControllMoveTime.h"

namespace game {

void SwitchsCombined::Register(engine::ComponentRegistry& registry) {
    registry.Register<SwitchsCombined>("SwitchsCombined")
        .RefList("arraySwitchButton", &SwitchsCombined::arraySwitchButton)
        .Ref("moveByObjectControl", &SwitchsCombined::moveByObjectControl)
        .Ref("cutSceneController", &SwitchsCombined::cutSceneController)
        .Field("timeDelayForCutScene", &SwitchsCombined::timeDelayForCutScene);
}

SwitchsCombined::SwitchsCombined() = default;
SwitchsCombined::~SwitchsCombined() = default;

void SwitchsCombined::Start() {
    const std::string name = "SwitchsCombined '" + gameObject().name() + "'";
    std::vector<engine::Transform*> levers;
    for (engine::Transform* lever : arraySwitchButton) {
        // Empty entries are dropped here and so count as missing in the check below.
        if (!lever) continue;
        // The tilt is read from the Handle child if there is one; an entry without such a child is
        // taken as the lever itself.
        if (engine::GameObject* handle = lever->gameObject().FindChild(SwitchController::HANDLE_NAME))
            lever = &handle->transform();
        levers.push_back(lever);
    }
    // Compared after the handles are resolved, so listing a lever element and also its Handle
    // counts as a duplicate.
    const std::set<engine::Transform*> distinct(levers.begin(), levers.end());
    if (levers.size() != 3 || distinct.size() != 3) {
        engine::Log::Error(name + " needs three distinct levers in arraySwitchButton, has " +
                           std::to_string(distinct.size()));
        // Leaves before any state exists: the set stays without a state and IsSolved() answers
        // false, as the three levers are still null.
        return;
    }
    // Levers at x 5, 1 and 3 become right, left and middle. The order is fixed here and does not
    // follow levers that move later.
    std::stable_sort(levers.begin(), levers.end(), [](engine::Transform* a, engine::Transform* b) {
        return a->position().x < b->position().x;
    });
    switchLeft = levers[0];
    switchMid = levers[1];
    switchRight = levers[2];
    switchObjectControllMoveTime = gameObject().GetComponent<SwitchObjectControllMoveTime>();
    if (!switchObjectControllMoveTime) engine::Log::Error(name + " has no value provider beside it");
    if (!moveByObjectControl) engine::Log::Error(name + " drives no mechanism (moveByObjectControl)");
    switchsCombinedOnStates = std::make_unique<SwitchsCombinedOnStates>(*this);
    switchsCombinedOffStates = std::make_unique<SwitchsCombinedOffStates>(*this);
    GotoState(switchsCombinedOffStates.get());
}

// The middle lever need not be tilted the other way, only stay below the threshold: with the outer
// two at 50 degrees (about 0.42), a middle one at 0 or 30 degrees (about 0.26) solves it. The same
// threshold makes and breaks the pattern, without the neutral band a single lever has.
bool SwitchsCombined::IsSolved() const {
    if (!switchLeft || !switchMid || !switchRight) return false;
    auto z = [](const engine::Transform* t) { return SwitchController::RotationZ(t->localRotation()); };
    return z(switchLeft) >= SwitchController::ROTATION_SWITCH &&
           z(switchMid) < SwitchController::ROTATION_SWITCH &&
           z(switchRight) >= SwitchController::ROTATION_SWITCH;
}

// Only 0 or less is replaced: a provided 2 with a delay of 2 gives 1, while a delay of 1.5 gives
// 0.5, which is passed on unchanged.
float SwitchsCombined::Value() const {
    const float provided =
        switchObjectControllMoveTime ? switchObjectControllMoveTime->GetTimeObjectControllMoveTime() : 0;
    const float v = provided - timeDelayForCutScene;
    return v <= 0 ? MIN_VALUE : v;
}

void SwitchsCombined::TryCutScene() {
    CutSceneController* cutScene = cutSceneController.Get();
    if (cutScene && cutScene->BallOutEndCamera()) cutScene->CutSceneEvent();
}

void SwitchsCombinedOnStates::OnEnter() {
    if (auto* mechanism = switchCombined.moveByObjectControl.Get())
        mechanism->MoveByToTarget(switchCombined.Value());
}

void SwitchsCombinedOnStates::OnUpdate() {
    if (!switchCombined.IsSolved()) switchCombined.GotoState(switchCombined.switchsCombinedOffStates.get());
}

void SwitchsCombinedOffStates::OnEnter() {
    if (auto* mechanism = switchCombined.moveByObjectControl.Get())
        mechanism->MoveByToSelf(switchCombined.Value());
}

void SwitchsCombinedOffStates::OnUpdate() {
    if (!switchCombined.IsSolved()) return;
    switchCombined.GotoState(switchCombined.switchsCombinedOnStates.get());
    // Solving the pattern is the only change that tries the cut scene; breaking it does not.
    switchCombined.TryCutScene();
}

}  // namespace game
