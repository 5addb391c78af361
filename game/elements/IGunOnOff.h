#pragma once

namespace game {

// A gun or laser that a switch can lock and unlock: true fires, false locks, after `timeDelay`
// seconds (each gun decides how it counts them).
class IGunOnOff {
  public:
    virtual ~IGunOnOff() = default;
    virtual void SetStates(bool value, float timeDelay) = 0;
};

}  // namespace game
