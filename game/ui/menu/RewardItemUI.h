#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/SharedEnums.h"

namespace engine {
class Image;
}

namespace game {

// The picture of one reward: a coin (coins and coin multipliers), a heart, a spin ticket, or the ball
// in the skin won. A reward already taken is shown grey.
class RewardItemUI : public engine::Component {
  public:
    static constexpr const char* BALL_PICTURE_PREFIX = "menu/ball/ball_";
    static constexpr const char* TICKET = "menu/ticket";

    engine::Image* objCoin = nullptr;
    engine::Image* objHeart = nullptr;
    engine::Image* objTicket = nullptr;
    engine::Image* objCharacter = nullptr;

    void ResetImage();
    void SetImage(RewardType type, const std::string& skinName);
    // Greys every picture now shown (a reward already taken), or restores their look.
    void SetState(bool greyMaterial);

    // The picture of the ball in a skin ("a_5"), drawn by the menus' art.
    static std::string BallPicture(const std::string& skinName) { return BALL_PICTURE_PREFIX + skinName; }
};

}  // namespace game
