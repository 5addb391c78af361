#pragma once

#include "game/pickups/ItemTVController.h"

namespace game {

// The TV that switches the magnet on: every coin in play then pulls itself to the ball once it comes
// within reach, until the level is built again.
class ItemTVMagnet : public ItemTVController {
  public:
    void Start() override;
    void HandleResult() override;
};

}  // namespace game
