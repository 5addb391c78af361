#pragma once

#include <string>

namespace game {

// The drill attack's hand-over to the stun state: which animation to play before the stun and which
// after it. The drill itself, which flies and lands by itself, comes with the drill and dive attacks;
// until then only this record of it exists.
class AttackDrill {
  public:
    class AfterAttack {
      public:
        AfterAttack(bool haveBeforeStunAnim_, std::string beforeStunAnimName_, bool haveAfterStunAnim_,
                    std::string afterStunAnimName_)
            : beforeStunAnimName(std::move(beforeStunAnimName_)),
              haveBeforeStunAnim(haveBeforeStunAnim_),
              afterStunAnimName(std::move(afterStunAnimName_)),
              haveAfterStunAnim(haveAfterStunAnim_) {}

        const std::string beforeStunAnimName;
        const bool haveBeforeStunAnim;
        const std::string afterStunAnimName;
        const bool haveAfterStunAnim;
    };
};

}  // namespace game
