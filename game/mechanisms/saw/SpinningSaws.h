#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// A disc that only spins: a turn every 0.6 seconds, counter-clockwise.
class SawIronRotate : public engine::Component {
  public:
    static constexpr float TURN_TIME = 0.6f;
    void Start() override;
};

// A disc stuck in a log, spinning clockwise a turn every 0.5 seconds.
class SawInTronc : public engine::Component {
  public:
    static constexpr float TURN_TIME = 0.5f;
    void Start() override;
};

// A big wheel turning `speedRotate` degrees a second.
class BigWheels : public engine::Component {
  public:
    struct Settings {
        float speedRotate = 30;
    };

    Settings setting;
    engine::Transform* _transform = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Update() override;
};

}  // namespace game
