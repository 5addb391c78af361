#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Base of every pooled component (bullets, sound players, effects). The pool listens to
// OnDestroyEvent, which despite its name is about deactivation: it fires each time the object goes
// from active to inactive, and that is how an instance returns to its pool.
class PooledMonobehaviour : public engine::Component {
  public:
    static constexpr int DEFAULT_POOL_SIZE = 100;

    // How many instances one growth step of the pool creates; set in the template.
    int initialPoolSize = DEFAULT_POOL_SIZE;
    std::vector<std::function<void()>> OnDestroyEvent;

    void OnDisable() override;
};

}  // namespace game
