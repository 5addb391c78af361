#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/wheel/ItemLuckySpin.h"

namespace engine {
class Transform;
}

namespace game {

class ItemLuckySpinUI;

// Lays the sector labels out on the wheel: label i at the angle startOffset - i * 360 / n, so the
// drawn sector comes to rest under the pointer at startOffset. Labels are made once and reused;
// surplus ones are hidden.
class CreateSpinItems : public engine::Component {
  public:
    engine::Transform* rewardTransform = nullptr;
    float radius = 220;
    std::vector<ItemLuckySpinUI*> items;

    void CreateItems(const std::vector<ItemLuckySpin>& data, float startOffsetAngle);
};

}  // namespace game
