#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class DiContainer;
class GameObject;
}  // namespace engine

namespace game {

class LuckySpinController;
class PopupController;
struct SignalMainMenuUpdateUI;

// The hub's lucky wheel button: opens the popup; its notice shows while a free spin or a ticket waits.
class BtnLuckySpin_MainMenu : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::GameObject* objNotice = nullptr;
    LuckySpinController* spinController = nullptr;
    PopupController* popups = nullptr;

    // The button with its notice under `parent` (a hub canvas object), at `position`.
    static BtnLuckySpin_MainMenu& Create(engine::GameObject& parent, engine::Vector2 position);

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void UpdateNotice();

  private:
    int listener_ = -1;
};

}  // namespace game
