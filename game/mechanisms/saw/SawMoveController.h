#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/saw/SawMotorSound.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
class Transform;
}  // namespace engine

namespace game {

class SoundManager;
struct SignalChangeSetting;

// Moves a patrolling disc and plays its motor loop while it is on screen. It sits on the disc.
class SawMoveController : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* _transform = nullptr;
    SoundManager* soundManager = nullptr;
    engine::SignalBus* signalBus = nullptr;
    SawMotorSound motor;

    bool isRender() const { return motor.isRender; }
    // Along world up (vertical) or right by moveSpeed x movement x frame time, turning by
    // -movement x moveRotate x frame time degrees: rolling the way it goes.
    void Move(bool isVertical, float moveSpeed, int movement, float moveRotate);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnChangeSetting(const SignalChangeSetting& signal);

    engine::DiContainer* container_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace game
