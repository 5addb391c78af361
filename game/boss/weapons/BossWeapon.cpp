/*
 * Keeps a weapon's delayed calls and tweens in one list, so that Retire can end them together.
 */
#include "game/boss/weapons/BossWeapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace game {

void BossWeapon::Retire() {
    // Timers end before the object is hidden, so no kept callback can act on a retired weapon.
    StopTimers();
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

engine::TweenHandle BossWeapon::After(float seconds, engine::TimeKind kind, std::function<void()> callback) {
    return Keep(runtime().tweens().DelayedCall(Owner(), seconds, kind, std::move(callback)));
}

engine::TweenHandle BossWeapon::Keep(engine::TweenHandle tween) {
    // Finished handles are dropped at each call, or a reused weapon's list would keep growing.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const engine::TweenHandle& t) { return !t.IsActive(); }),
                  timers_.end());
    tween.SetOwner(Owner());
    timers_.push_back(tween);
    return tween;
}

void BossWeapon::StopTimers() {
    for (const engine::TweenHandle& t : timers_) t.Kill();
    timers_.clear();
}

}  // namespace game
