#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
}  // namespace engine

namespace game {

struct SignalJumpInput;
struct SignalMoveInput;

// The first level's hints at the three controls: each goes the first time its control is used, and the
// whole hint object goes once all three have. The hints pulse, growing and shrinking about the control
// they point at, so they never stray over the level.
class TutorialButtonsIngame : public engine::Component {
  public:
    static constexpr float PULSE = 0.07f;       // share of the hint's size
    static constexpr float PULSE_SPEED = 6.0f;  // radians per second

    engine::ObjectHandle tutLeft;
    engine::ObjectHandle tutRight;
    engine::ObjectHandle tutJump;
    bool isActiveTutorial = false;
    int countDone = 0;
    engine::SignalBus* signalBus = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnJumpInput(const SignalJumpInput& signal);
    void OnMoveInput(const SignalMoveInput& signal);

  private:
    void Done(engine::ObjectHandle& hint);

    bool subscribed_ = false;
};

}  // namespace game
