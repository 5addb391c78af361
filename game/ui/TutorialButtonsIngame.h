#pragma once

#include <array>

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

// The first level's hints over the three buttons: each goes the first time its button is used, and the
// whole hint object goes once all three have.
class TutorialButtonsIngame : public engine::Component {
  public:
    static constexpr float BOB_HEIGHT = 14.0f;  // canvas units
    static constexpr float BOB_SPEED = 6.0f;    // radians per second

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
    std::array<engine::Vector3, 3> rest_{};
};

}  // namespace game
