#pragma once

#include <memory>

#include "engine/core/ObjectHandle.h"
#include "game/core/FSMSystem.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class CutSceneController;
class MoveByObjectControl;
class SoundManager;
class SwitchObjectControllMoveTime;
class SwitchOffStates;
class SwitchOnStates;

// A lever the ball knocks over. Tilted counter-clockwise far enough it is on and sends its
// mechanism to the target; tilted as far the other way it is off and sends it back. In between it
// keeps its state. It may start a cut scene that shows the mechanism moving.
class SwitchController : public FSMSystem {
  public:
    // The z part of the lever's rotation as a unit quaternion, beyond which it counts as on (or, negated,
    // off): a tilt of about 44.7 degrees.
    static constexpr float ROTATION_SWITCH = 0.38f;
    // A value of 0 or less would stall the mechanism, so the lever passes this instead.
    static constexpr float MIN_VALUE = 0.1f;
    static constexpr const char* HANDLE_NAME = "Handle";

    static void Register(engine::ComponentRegistry& registry);
    // sin(angle / 2) of a tilt in degrees, taken in (-180, 180]: the quaternion's z with w >= 0.
    static float RotationZ(float degrees);

    SwitchController();
    ~SwitchController() override;

    std::unique_ptr<SwitchOnStates> switchOnStates;
    std::unique_ptr<SwitchOffStates> switchOffStates;
    SwitchObjectControllMoveTime* switchObjectControllMoveTime = nullptr;
    engine::Handle<MoveByObjectControl> moveByObjectControl;
    engine::Transform* switchButton = nullptr;  // the lever; its "Handle" child unless the template says
    engine::Handle<CutSceneController> cutSceneController;
    float timeDelayForCutScene = 0;
    bool isSwitchGun = false;
    SoundManager* soundManager = nullptr;

    bool IsOn() const;
    bool IsOff() const;
    // What the mechanism is given: the delay itself for a gun, else the provider's value less the
    // delay, and MIN_VALUE when that is 0 or less.
    float Value() const;
    void PlaySwitchSound();
    // Starts the cut scene when there is one and the ball is out of its view.
    void TryCutScene();

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    float ButtonRotationZ() const;
};

}  // namespace game
