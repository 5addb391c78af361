/*
 * Keeps a list of animated items it does not own and advances them with the scaled and real frame
 * deltas. An item points back to its system, so it belongs to one at most and can leave without
 * naming it. Removal during a pass leaves a null hole, which keeps the loop's indices valid.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    // Items may outlive the system, and a later Leave must not reach it through a stale pointer.
    for (auto* item : items_)
        if (item) item->system_ = nullptr;
}

void AnimationSystem::Animate(Runtime& runtime, float scaledDelta) {
    float unscaled = runtime.time().unscaledDeltaTime;
    ++iterating_;
    // Items added during the pass wait for the next frame, as a component created in an update does.
    std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (auto* item = items_[i]) item->Advance(scaledDelta, unscaled);
    --iterating_;
    // Only the outermost pass closes the holes, since a nested one would shift items under the
    // outer loop.
    if (iterating_ == 0) std::erase(items_, nullptr);
}

void AnimationSystem::Add(IAnimated& item) {
    if (item.system_ == this) return;
    if (item.system_) item.system_->Remove(item);
    item.system_ = this;
    items_.push_back(&item);
}

void AnimationSystem::Remove(IAnimated& item) {
    if (item.system_ != this) return;
    item.system_ = nullptr;
    auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    if (iterating_ > 0)
        *it = nullptr;
    else
        items_.erase(it);
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](auto* p) { return p != nullptr; }));
}

void AnimationSystem::Join(Runtime& runtime, IAnimated& item) {
    if (auto* system = runtime.FindSystem<AnimationSystem>()) {
        system->Add(item);
        return;
    }
    // One flag serves the whole process, so only the first failed join is logged.
    static bool warned = false;
    if (!warned)
        Log::Warning(
            "an animator or figure was enabled but the runtime has no AnimationSystem; it stays still");
    warned = true;
}

void AnimationSystem::Leave(IAnimated& item) {
    if (item.system_) item.system_->Remove(item);
}

}  // namespace engine
