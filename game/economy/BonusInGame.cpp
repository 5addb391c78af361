#include "game/economy/BonusInGame.h"

namespace game {

void BonusInGame::StartGame() {
    ++startGameCount;
    BonusFreeRevive = true;
    BonusFreeTV = true;
}

}  // namespace game
