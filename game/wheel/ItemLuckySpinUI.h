#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/SharedEnums.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RewardItemUI;

// The label of one sector: the prize's picture and words, placed out from the wheel's centre.
class ItemLuckySpinUI : public engine::Component {
  public:
    RewardItemUI* rewardItemUI = nullptr;
    engine::Text* txtValue = nullptr;

    // A label under `parent`, its content `radius` out along the label's up direction.
    static ItemLuckySpinUI& Build(engine::GameObject& parent, float radius);

    void SetReward(RewardType type, float value, const std::string& nameSkin);
    // The words of a sector's prize.
    static std::string Text(RewardType type, float value);
};

}  // namespace game
