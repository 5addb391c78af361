#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine

namespace game {

class PopupController;

// The main menu's buttons until the menu hub exists: Play starts the highest unlocked level that has a
// map, the map button opens the level map, and rate-us opens its popup.
class MainMenuStandIn : public engine::Component {
  public:
    engine::Button* btnPlay = nullptr;
    engine::Button* btnMap = nullptr;
    engine::Button* btnRate = nullptr;
    engine::SignalBus* signalBus = nullptr;
    PopupController* popups = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    void OpenMap();
    void OpenRate();

  private:
    std::vector<std::pair<engine::Button*, int>> listeners_;
};

// The level map's buttons until the map exists: back to the menu, and one button per level with a map
// (the locked ones greyed and still).
class MainSagaStandIn : public engine::Component {
  public:
    engine::Button* btnBack = nullptr;
    std::vector<std::pair<engine::Button*, int>> levelButtons;  // button, level
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    void Back();
    void PlayLevel(int level);

  private:
    std::vector<std::pair<engine::Button*, int>> listeners_;
};

}  // namespace game
