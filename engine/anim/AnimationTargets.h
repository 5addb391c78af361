#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Implemented by components whose look has an alpha an animation may drive (a group alpha, a sprite).
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

// Implemented by components that take animation events: the event names the method to call.
// Return true when the name was one of yours.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

// The usual way to answer events by name: a receiver lists its methods once and forwards to Call.
//   events_.Add("OnMiddleAnim", [this](const AnimationEvent&) { OnMiddleAnim(); });
//   bool OnAnimationEvent(const AnimationEvent& e) override { return events_.Call(e); }
class AnimationEventTable {
public:
    using Method = std::function<void(const AnimationEvent&)>;

    void Add(std::string name, Method method) { methods_.emplace_back(std::move(name), std::move(method)); }
    bool Call(const AnimationEvent& event) const {
        for (auto& [name, method] : methods_)
            if (name == event.function) {
                method(event);
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace engine
