#pragma once

namespace game {

// An element that reacts when its sensor child is entered (coins, the finish gate).
class ISensorHandler {
  public:
    virtual ~ISensorHandler() = default;
    virtual void HandleEvent() = 0;
};

}  // namespace game
