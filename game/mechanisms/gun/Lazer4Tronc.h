#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/gun/LazerStepTurn.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A laser turning a quarter at a time, resting timeDelayStep seconds between turns.
class Lazer4Tronc : public engine::Component {
  public:
    static constexpr float ROTATE_STEP = 90;

    static void Register(engine::ComponentRegistry& registry);

    float moveSpeed = 3;
    float timeDelayStep = 1;
    engine::Transform* _transform = nullptr;
    LazerStepTurn turn;

    float target() const { return turn.target; }

    void Start() override;
    void Update() override;

  private:
    bool refused_ = false;
};

}  // namespace game
