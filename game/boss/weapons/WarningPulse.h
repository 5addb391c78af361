#pragma once

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

namespace game {

// Makes a weapon's warning marker throb red so a player sees it coming: its picture swells and
// reddens twice a second, in game time, from the moment it shows.
class WarningPulse : public engine::Component {
  public:
    static constexpr float PULSES_PER_SECOND = 2;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    float phase() const { return time_; }

  private:
    engine::Renderer* renderer_ = nullptr;
    float baseScale_ = 1;
    float time_ = 0;
};

}  // namespace game
