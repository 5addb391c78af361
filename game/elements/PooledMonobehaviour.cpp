#include "game/elements/PooledMonobehaviour.h"

#include "engine/core/GameObject.h"

namespace game {

void PooledMonobehaviour::OnDisable() {
    // Only a deactivation returns the instance: disabling the component alone, or destroying the
    // object, must not put it back in a queue.
    if (gameObject().IsDestroying() || gameObject().activeInHierarchy()) return;
    // A copy, because a callback may hand the instance out and change the list.
    auto callbacks = OnDestroyEvent;
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace game
