/*
 * Shows one reward by switching on a single picture out of four and switching off the rest.
 * SetState greys only what is active at that moment, so it belongs after SetImage.
 */
#include "game/ui/menu/RewardItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void RewardItemUI::ResetImage() {
    for (engine::Image* picture : {objCoin, objHeart, objTicket, objCharacter})
        if (picture != nullptr) picture->gameObject().SetActive(false);
}

void RewardItemUI::SetImage(RewardType type, const std::string& skinName) {
    ResetImage();
    engine::Image* shown = nullptr;
    switch (type) {
        case RewardType::Coin:
        case RewardType::BonusCoin: shown = objCoin; break;
        case RewardType::Heart: shown = objHeart; break;
        case RewardType::BonusSpin: shown = objTicket; break;
        // The sprite is looked up by name: skin "a_5" gives "menu/ball/ball_a_5".
        case RewardType::Skin:
            shown = objCharacter;
            if (shown != nullptr) shown->sprite = BallPicture(skinName);
            break;
    }
    // Stays null for a type without a case or a picture that is not set; then nothing is shown.
    if (shown != nullptr) shown->gameObject().SetActive(true);
}

void RewardItemUI::SetState(bool greyMaterial) {
    for (engine::Image* picture : {objCoin, objHeart, objTicket, objCharacter})
        if (picture != nullptr && picture->gameObject().activeSelf()) picture->grey = greyMaterial;
}

}  // namespace game
