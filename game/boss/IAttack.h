#pragma once

namespace game {

// One of a boss's attacks: the attack state starts it, polls it every frame and ends it when it leaves.
class IAttack {
  public:
    virtual ~IAttack() = default;
    virtual void StartAttack() = 0;
    virtual void EndAttack() = 0;
    virtual bool IsAttackCompleted() = 0;
};

}  // namespace game
