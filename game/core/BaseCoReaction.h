#pragma once

#include "engine/di/Lifecycle.h"

namespace game {

// Base of the ball's reaction objects: on initialize, first the parameters, then the
// reactions are added to the scene's ReactionController. Tick, fixed tick and dispose do nothing
// unless overridden.
class BaseCoReaction : public engine::IInitializable,
                       public engine::ITickable,
                       public engine::IFixedTickable,
                       public engine::IDisposable {
public:
    void Initialize() override {
        AddParameter();
        AddReaction();
    }
    void Tick() override {}
    void FixedTick() override {}
    void Dispose() override {}

protected:
    virtual void AddParameter() = 0;
    virtual void AddReaction() = 0;
};

}  // namespace game
