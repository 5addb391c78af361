#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/skin/SkinSetting.h"

namespace game {

class SkinController;
class SkinItemUI;

// One group of the skin grid (coin, premium or mission skins): tiles in rows, made once and reused.
class GroupBall : public engine::Component {
  public:
    std::vector<SkinItemUI*> skinUIs;
    int columns = 9;
    float side = 112;
    float gap = 14;

    void SetData(const SkinController& controller, const std::vector<SkinItem>& items);
    // The height the group's rows take.
    float Height(std::size_t count) const;
};

}  // namespace game
