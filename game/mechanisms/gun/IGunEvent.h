#pragma once

#include <functional>

namespace game {

// A gun that a boss fires on command.
class IGunEvent {
  public:
    virtual ~IGunEvent() = default;
    virtual void FireHandle(float bulletSpeed, std::function<void()> completeAction) = 0;
    virtual void TurnOffAutoFire() = 0;
};

}  // namespace game
