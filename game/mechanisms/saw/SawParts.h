#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A spinning disc. Rotate(+1) turns it counter-clockwise at one turn a second, -1 clockwise, 0 not
// at all; Stop leaves it at its angle.
class SawMoving : public engine::Component {
  public:
    void Rotate(int velocity);
    void Stop();
    int velocity() const { return velocity_; }

  private:
    engine::TweenHandle spin_;
    int velocity_ = 0;
};

// A bar carrying a disc: the SawMoving on its child tagged "Saw".
class BarSaw : public engine::Component {
  public:
    static constexpr const char* SAW_TAG = "Saw";

    SawMoving* sawMoving = nullptr;

    void Awake() override;
    void SetSawRotate(int velocity);
    void SetSawStop();
};

// The moving part of a chain saw: it stretches its chain (the sprite of its child tagged "Chain") to
// reach the mount at the far end of its travel. The chain never shrinks.
class SawIronMove : public engine::Component {
  public:
    static constexpr float CHAIN_WIDTH = 0.59f;
    static constexpr const char* CHAIN_TAG = "Chain";

    engine::SpriteRenderer* chain = nullptr;

    void Awake() override;
    void ChainLeght(float distance);
};

void RegisterSawParts(engine::ComponentRegistry& registry);

}  // namespace game
