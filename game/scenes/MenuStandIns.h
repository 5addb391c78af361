#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine

namespace game {

class PopupController;

// The level map's buttons until the map exists: back to the menu, and one button per level with a map
// (the locked ones greyed and still).
class MainSagaStandIn : public engine::Component {
  public:
    engine::Button* btnBack = nullptr;
    std::vector<std::pair<engine::Button*, int>> levelButtons;  // button, level
    engine::SignalBus* signalBus = nullptr;
    PopupController* popups = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    void Back();
    void PlayLevel(int level);

  private:
    std::vector<std::pair<engine::Button*, int>> listeners_;
};

}  // namespace game
