#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// A laser that fires for timeFire seconds, rests timeNoFire seconds with its child "Lazer" hidden,
// and fires again, for ever. Times of 0 or less are refused with a log line; the beam then stays.
class GunLazerNoContinuity : public engine::Component {
  public:
    static constexpr const char* LAZER_NAME = "Lazer";

    static void Register(engine::ComponentRegistry& registry);

    float timeNoFire = 1;
    float timeFire = 2;
    engine::GameObject* lazerObject = nullptr;
    float countTimeFire = 0;
    float countTimeNoContinuity = 0;
    bool isFire = true;

    void Start() override;
    void Update() override;

  private:
    bool refused_ = false;
};

}  // namespace game
