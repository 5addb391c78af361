#pragma once

#include <functional>
#include <string>

#include "game/sound/SoundClickButton.h"

namespace engine {
class Button;
class InputSystem;
}  // namespace engine

namespace game {

// The pause button of the level screen. A tap on it, or the Pause key or the pad's Start, clicks it:
// the click sound, then the "Pause" popup.
class BtnPauseGame : public SoundClickButton {
  public:
    static constexpr const char* POPUP_PAUSE = "Pause";

    // Opens a popup by name; the popup framework of the scene hands it in.
    std::function<void(const std::string& popupName)> popups;

    static void Register(engine::ComponentRegistry& registry);

    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick() override;

  private:
    engine::Button* button_ = nullptr;
    int clickListener_ = -1;
    engine::InputSystem* inputSystem_ = nullptr;
    int controlListener_ = -1;
};

}  // namespace game
