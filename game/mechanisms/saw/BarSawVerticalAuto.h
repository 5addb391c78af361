#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/mechanisms/saw/SawMotorSound.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
class Transform;
}  // namespace engine

namespace game {

class BarSaw;
class SoundManager;
struct SignalChangeSetting;

// A saw bar that runs by itself: the child "BarSaw" goes to its "TargetMove" marker and back, over
// and over, its disc turning clockwise on the way up and counter-clockwise on the way down. On
// screen it plays its motor loop.
class BarSawVerticalAuto : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;  // units per second
    };

    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    engine::Transform* tfBarsaw = nullptr;
    float timeMove = 0;
    float distance = 0;
    float currentPosY = 0;
    BarSaw* barSaw = nullptr;
    int velocityToTarget = 1;
    Setting setting;
    SoundManager* soundManager = nullptr;
    engine::SignalBus* signalBus = nullptr;
    SawMotorSound motor;

    bool isRender() const { return motor.isRender; }

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnChangeSetting(const SignalChangeSetting& signal);

    engine::DiContainer* container_ = nullptr;
    engine::TweenHandle cycle_;
    bool subscribed_ = false;
};

}  // namespace game
