#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class DiContainer;
class GameObject;
}  // namespace engine

namespace game {

class PopupController;
class SkinController;

// The hub's skin button: opens the skin popup; its notice shows while a skin was unlocked and not
// looked at yet.
class BtnSkin_MainMenu : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::GameObject* objNotice = nullptr;
    SkinController* skinController = nullptr;
    PopupController* popups = nullptr;

    // The button with its notice under `parent` (a hub canvas object), at `position`.
    static BtnSkin_MainMenu& Create(engine::GameObject& parent, engine::Vector2 position);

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
