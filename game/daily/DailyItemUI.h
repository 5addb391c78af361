#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/core/OwnedEvent.h"
#include "game/daily/DailyRewardItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RewardItemUI;
class SkinController;

// One day's tile of the daily reward popup: its day, the picture and words of its rewards, today's
// glow, the claimed check; future days grey.
class DailyItemUI : public engine::Component {
  public:
    engine::Text* txtDay = nullptr;
    engine::GameObject* objLight = nullptr;
    engine::GameObject* objDone = nullptr;
    RewardItemUI* rewrardItemUI = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Image* background = nullptr;
    engine::Button* button = nullptr;
    DailyRewardItem data;
    bool hasData = false;
    engine::Color activeColor = engine::Color{153 / 255.0f, 35 / 255.0f, 35 / 255.0f, 1};
    engine::Color deactiveColor = engine::Color{72 / 255.0f, 72 / 255.0f, 72 / 255.0f, 1};

    // Tapped tiles tell the main menu their day (a developer tool listens).
    inline static OwnedEvent<int> OnPressCodeDailyReward;

    // A tile with its widgets under `parent`; `large` for the cycle's last day.
    static DailyItemUI& Build(engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size,
                              bool large);

    void Start() override;
    void OnDestroy() override;

    void SetData(const DailyRewardItem& day, const SkinController* skinController);
    void UpdateUI(bool isGotReward, int currentDay);
    bool IsGrey() const { return grey_; }

  private:
    int listener_ = -1;
    bool grey_ = false;
};

}  // namespace game
