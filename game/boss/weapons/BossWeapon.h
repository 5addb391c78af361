#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOwner.h"

namespace game {

// A weapon a boss attack places or throws. Its timers belong to it, not to the boss or the attack, so
// a weapon that is out finishes its own cycle even when the boss that placed it is gone; Retire ends
// the cycle at once and puts the weapon away (the boss retires every weapon when it starts to die).
class BossWeapon : public engine::Component {
  public:
    virtual void Retire();
    // Whether the weapon is showing its warning: the strike is still to come.
    virtual bool IsWarning() const { return false; }

  protected:
    engine::TweenHandle After(float seconds, engine::TimeKind kind, std::function<void()> callback);
    // Keeps a tween of the weapon's so StopTimers ends it too.
    engine::TweenHandle Keep(engine::TweenHandle tween);
    void StopTimers();

  private:
    std::vector<engine::TweenHandle> timers_;
};

}  // namespace game
