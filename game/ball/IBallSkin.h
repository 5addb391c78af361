#pragma once

#include <string>

namespace game {

// The skin component of the ball's display (BallSkeletonSkin): applies a skin by name.
// Applying a skin may rebuild the figure's animation state, dropping its handlers.
class IBallSkin {
  public:
    virtual ~IBallSkin() = default;
    virtual void ApplySkin(const std::string& skinName) = 0;
};

}  // namespace game
