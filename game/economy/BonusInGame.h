#pragma once

namespace game {

// The part the level controller needs: the level's bonuses, computed at level start.
// The heart, coin and magnet bonuses are completed with the bonus work.
class BonusInGame {
public:
    // Computes the level's bonuses; every level grants free revival and a free TV item.
    void StartGame();

    bool BonusFreeRevive = false;
    bool BonusFreeTV = false;
    int startGameCount = 0;
    // Extra hearts the level starts with; none until the bonus shop exists.
    int BonusHeart = 0;
};

}  // namespace game
