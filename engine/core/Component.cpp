/*
 * Forwards component calls to the owning object and its runtime; apart from SetEnabled and
 * isActiveAndEnabled, these methods need owner_ to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenOwner.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Runtime& Component::runtime() const { return owner_->runtime(); }

// The flag changes before the runtime is told, so the runtime already sees the new value. Without
// an owner only the flag changes.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->runtime().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->IsDestroying() && owner_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) { runtime().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { runtime().StopRoutines(*this); }

TweenOwner Component::Owner() const { return TweenOwner{this, owner_->Life()}; }

Handle<Component> Component::SelfHandle() const {
    return Handle<Component>(const_cast<Component*>(this), owner_->Life());
}

}  // namespace engine
