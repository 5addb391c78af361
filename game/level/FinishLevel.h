#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/elements/ISensorHandler.h"

namespace engine {
class Animator;
class Collider2D;
class ComponentRegistry;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class CreateMap;
class SoundManager;
struct SignalControlFinishGate;

// The finish gate: opens when its sensor child sees the ball coming, sends the ball flying into it,
// and can be hidden above its place (during a boss fight) and slid back down.
class FinishLevel : public engine::Component, public ISensorHandler {
  public:
    static constexpr const char* BALL_TAG = "Ball";
    static constexpr float HIDE_OFFSET_Y = 15.0f;
    static constexpr float SHOW_TIME = 0.5f;

    static void Register(engine::ComponentRegistry& registry);

    engine::Text* txtNextLevel = nullptr;
    engine::SignalBus* signalBus = nullptr;
    CreateMap* createMap = nullptr;
    engine::Vector2 baseScale{1, 1};
    int animkeyIsOpen = 0;
    engine::Animator* animator = nullptr;
    SoundManager* soundManager = nullptr;
    // The gate's own trigger, switched off while it is hidden or sliding in.
    engine::Collider2D* collider = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void HandleEvent() override;
    void OnControlFinishGate(const SignalControlFinishGate& signal);
    void Apply(bool isClose);

    // The local y the gate stands at when shown.
    float baseLocalY() const { return baseLocalY_; }

  private:
    engine::TweenHandle slide_;
    float baseLocalY_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
