#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class SignalBus;
}  // namespace engine

namespace game {

// The splash: its pictures fade in, stay and fade out one after the other on real time, then the game
// moves on to the main menu.
class SplashScreenController : public engine::Component {
  public:
    std::vector<engine::CanvasGroup*> screens;
    float timeFade = 0.6f;
    float timeShow = 1.2f;
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    engine::Routine Sequence();
};

}  // namespace game
