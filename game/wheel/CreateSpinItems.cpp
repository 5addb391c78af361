/*
 * Turns the sector list into labels rotated about the wheel's centre, adding labels when the list
 * outgrows them and resetting the reused ones.
 */
#include "game/wheel/CreateSpinItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/wheel/ItemLuckySpinUI.h"

namespace game {

void CreateSpinItems::CreateItems(const std::vector<ItemLuckySpin>& data, float startOffsetAngle) {
    engine::Transform* parent = rewardTransform != nullptr ? rewardTransform : &transform();
    // With 8 sectors and a startOffsetAngle of 0, step is 45 and label 2 is turned to -90. An
    // empty list avoids the division by zero and leaves just the hiding loop to run.
    const float step = data.empty() ? 0.0f : 360.0f / static_cast<float>(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i >= items.size()) items.push_back(&ItemLuckySpinUI::Build(parent->gameObject(), radius));
        ItemLuckySpinUI& label = *items[i];
        // An earlier, shorter list may have hidden this label.
        label.gameObject().SetActive(true);
        label.transform().SetLocalScale({1, 1});
        label.transform().SetLocalRotation(startOffsetAngle - static_cast<float>(i) * step);
        label.SetReward(data[i].rewardType, data[i].rewardValue, data[i].NameSkin);
    }
    for (std::size_t i = data.size(); i < items.size(); ++i) items[i]->gameObject().SetActive(false);
}

}  // namespace game
