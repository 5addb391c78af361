#pragma once

namespace game {

// The stars the running level has earned so far; the level controller answers it. Lets the ball's
// finish reaction ask without depending on the level folder.
class ILevelStars {
public:
    virtual ~ILevelStars() = default;
    // One less when a coin was left (the list of remaining coins is emptied by the call).
    virtual int NumberStar() = 0;
};

}  // namespace game
