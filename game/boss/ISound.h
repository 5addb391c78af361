#pragma once

namespace game {

// A sound a moving thing makes while it moves (a boss weapon's motor).
class ISound {
  public:
    virtual ~ISound() = default;
    virtual void PlaySound() = 0;
    virtual void StopSound() = 0;
};

}  // namespace game
