#pragma once

#include <memory>

namespace engine {

// Who a tween belongs to: `id` groups tweens for KillByOwner, and an expired `life` silently ends them.
struct TweenOwner {
    const void* id = nullptr;
    std::weak_ptr<const void> life;
};

// Which clock a delayed call or tween counts: game time stops at time scale 0, real time does not.
enum class TimeKind { Game, Real };

// Binds to an object kept alive by a shared_ptr, so its tweens stop by themselves once it is gone.
template <class T>
TweenOwner MakeTweenOwner(const std::shared_ptr<T>& object) {
    return TweenOwner{object.get(), std::weak_ptr<const void>(object)};
}

}  // namespace engine
