#pragma once

#include <functional>
#include <memory>

#include "engine/core/ObjectHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/FSMSystem.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class CutSceneController;
class MoveByObjectControl;
class RessortButtonCheckHaveAbove;
class RessortButtonIdle;
class RessortButtonMoveDown;
class RessortButtonMoveUp;
class RessortButtonTime;
class SoundManager;

// A spring-loaded pressure button, on the moving plate of a button element. Anything landing on it
// pushes it down and sends its mechanism to the target; once nothing stands on it, it springs back
// up and sends the mechanism home. The button's local y is 0 up and `posButtonDown` down.
class RessortButtonController : public FSMSystem {
  public:
    // A negative value is passed as this; exactly 0 stays 0 (the mechanisms treat it as this too).
    static constexpr float MIN_VALUE = 0.1f;

    static void Register(engine::ComponentRegistry& registry);

    RessortButtonController();
    ~RessortButtonController() override;

    std::unique_ptr<RessortButtonIdle> ressortIdle;
    std::unique_ptr<RessortButtonMoveUp> ressortMoveUp;
    std::unique_ptr<RessortButtonMoveDown> ressortMoveDown;
    engine::Handle<MoveByObjectControl> moveByRessortButton;
    RessortButtonCheckHaveAbove* ressortButtonCheckHaveAbove = nullptr;
    RessortButtonTime* buttonTime = nullptr;
    engine::Handle<CutSceneController> cutSceneController;
    float timeDelayForCutScene = 0;
    float posButtonDown = -0.55f;
    SoundManager* soundManager = nullptr;

    float GetTimeButton() const;
    float Value() const;
    bool HaveAbove() const;
    // Moves the button's local y there in the button time, then calls back.
    void MoveButton(float y, std::function<void()> arrived);
    void StopButton();
    void PlayPressSound();
    void TryCutScene();
    // The mechanism, or null after one log line naming the button.
    MoveByObjectControl* Mechanism();

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    engine::TweenHandle buttonTween_;
    bool missingLogged_ = false;
};

}  // namespace game
