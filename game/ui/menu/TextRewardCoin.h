#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PopupController;

// A coin amount that explains itself: tapping it opens the information popup on how to get the coins.
class TextRewardCoin : public engine::Component {
  public:
    engine::Text* label = nullptr;
    PopupController* popups = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    void OnClick();

  private:
    engine::Button* button_ = nullptr;
    int listener_ = -1;
};

}  // namespace game
