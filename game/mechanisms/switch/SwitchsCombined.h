#pragma once

#include <memory>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "game/core/FSMSystem.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class CutSceneController;
class MoveByObjectControl;
class SwitchObjectControllMoveTime;
class SwitchsCombinedOffStates;
class SwitchsCombinedOnStates;

// Three levers that must stand in a pattern, left and right on, the middle one not: then the set is
// on and sends its mechanism to the target; any other pattern sends it back. Left, middle and right
// are taken from the levers' places, not from their order in the list (equal places keep list order).
class SwitchsCombined : public FSMSystem {
  public:
    // A value of 0 or less is passed as this.
    static constexpr float MIN_VALUE = 1.0f;

    static void Register(engine::ComponentRegistry& registry);

    SwitchsCombined();
    ~SwitchsCombined() override;

    // The levers; a lever element stands for its "Handle" child.
    std::vector<engine::Transform*> arraySwitchButton;
    engine::Transform* switchLeft = nullptr;
    engine::Transform* switchMid = nullptr;
    engine::Transform* switchRight = nullptr;
    engine::Handle<MoveByObjectControl> moveByObjectControl;
    SwitchObjectControllMoveTime* switchObjectControllMoveTime = nullptr;
    std::unique_ptr<SwitchsCombinedOnStates> switchsCombinedOnStates;
    std::unique_ptr<SwitchsCombinedOffStates> switchsCombinedOffStates;
    engine::Handle<CutSceneController> cutSceneController;
    float timeDelayForCutScene = 0;

    bool IsSolved() const;
    float Value() const;
    void TryCutScene();

    void Start() override;
};

// The pattern is solved: the mechanism goes to the target until the pattern breaks.
class SwitchsCombinedOnStates : public FSMState {
  public:
    explicit SwitchsCombinedOnStates(SwitchsCombined& combined) : switchCombined(combined) {}
    void OnEnter() override;
    void OnUpdate() override;

    SwitchsCombined& switchCombined;
};

// The first state: the mechanism rests until the pattern is solved.
class SwitchsCombinedOffStates : public FSMState {
  public:
    explicit SwitchsCombinedOffStates(SwitchsCombined& combined) : switchCombined(combined) {}
    void OnEnter() override;
    void OnUpdate() override;

    SwitchsCombined& switchCombined;
};

}  // namespace game
