/*
 * Builds one sector's label and fills it with a prize. The label object sits at its parent's
 * origin while its picture and words are offset upward, so turning the label alone swings both
 * around the wheel. Build creates the prize pictures up front; SetReward then passes the type on
 * to RewardItemUI and takes the words from Text, so the same label can be refilled whenever the
 * sectors change.
 */
#include "game/wheel/ItemLuckySpinUI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/ui/menu/RewardItemUI.h"

namespace game {

ItemLuckySpinUI& ItemLuckySpinUI::Build(engine::GameObject& parent, float radius) {
    using B = ScreenBuilder;
    engine::GameObject& label = B::Rect(parent, "Item", {0, 0}, {10, 10});
    auto& item = label.AddComponent<ItemLuckySpinUI>();
    // With a radius of 220 the picture sits 130 out and the words 250 out.
    engine::GameObject& pictures = B::Rect(label, "Reward", {0, radius - 90}, {100, 100});
    auto& reward = pictures.AddComponent<RewardItemUI>();
    reward.objCoin = &B::Box(pictures, "Coin", {0, 0}, {80, 80}, {1, 1, 1, 1}, EconomyArt::COIN);
    reward.objHeart = &B::Box(pictures, "Heart", {0, 0}, {80, 80}, {1, 1, 1, 1}, EconomyArt::HEART);
    reward.objTicket = &B::Box(pictures, "Ticket", {0, 0}, {110, 70}, {1, 1, 1, 1}, RewardItemUI::TICKET);
    reward.objCharacter = &B::Box(pictures, "Character", {0, 0}, {120, 112}, {1, 1, 1, 1});
    reward.ResetImage();
    item.rewardItemUI = &reward;
    item.txtValue = &B::Label(label, "TxtValue", {0, radius + 30}, {200, 50}, "", 23, {1, 1, 1, 1});
    item.txtValue->outlineWidth = 3;
    item.txtValue->outlineColor = engine::Hex(0x2b3a55);
    return item;
}

std::string ItemLuckySpinUI::Text(RewardType type, float value) {
    switch (type) {
        case RewardType::Coin:
            // The cast drops the fraction, so 100.9 reads "+ 100 Coin".
            return "+ " + std::to_string(static_cast<int>(value)) + " Coin";
        case RewardType::Heart:
            return "+ " + std::to_string(static_cast<int>(value)) + " Life";
        case RewardType::Skin:
            return "SKIN";
        case RewardType::BonusCoin: {
            char text[32];
            // One decimal is kept because a multiplier may be fractional: 1.5 reads "X1.5 Next
            // Match".
            std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
            return "X" + std::string(text) + " Next Match";
        }
        case RewardType::BonusSpin:
            return " + 1 ticket";
    }
    // A type without a case above gets no words.
    return "";
}

void ItemLuckySpinUI::SetReward(RewardType type, float value, const std::string& nameSkin) {
    if (rewardItemUI != nullptr) rewardItemUI->SetImage(type, nameSkin);
    if (txtValue != nullptr) txtValue->text = Text(type, value);
}

}  // namespace game
