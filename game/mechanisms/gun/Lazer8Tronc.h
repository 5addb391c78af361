#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/gun/LazerStepTurn.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A laser turning an eighth at a time, at the pace of the shared lazer8Tronc settings.
class Lazer8Tronc : public engine::Component {
  public:
    struct Settings {
        float moveSpeed = 3;      // fraction of the remaining turn per second, above 0
        float timeDelayStep = 1;  // seconds of rest between turns, 0 or more
    };

    static constexpr float ROTATE_STEP = 45;

    static void Register(engine::ComponentRegistry& registry);

    Settings setting;
    engine::Transform* _transform = nullptr;
    LazerStepTurn turn;

    float target() const { return turn.target; }

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
