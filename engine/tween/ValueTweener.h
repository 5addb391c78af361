/*
 * Turns eased progress into writes through a setter. Capture reads the getter once to fix both
 * ends and must run before Apply, which then works from those stored ends alone.
 */
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

namespace engine::detail {

// Drives one value from its current state to an end (To), or from a given value back to the current (From).
template <TweenValue T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T value, bool isFrom)
        : getter_(std::move(getter)), setter_(std::move(setter)), value_(value), isFrom_(isFrom) {}

    void Capture(bool relative) override {
        T current = getter_();
        if (isFrom_) {
            end_ = current;
            // A relative From offsets the start: with a current value of 10 and a given 3, it runs
            // from 13 back to 10.
            start_ = relative ? Add(current, value_) : value_;
        } else {
            start_ = current;
            end_ = relative ? Add(current, value_) : value_;
        }
    }

    void Apply(float eased, std::int64_t increments) override {
        if (increments == 0) {
            setter_(ExactLerp(start_, end_, eased));
            return;
        }
        // Shifts both ends by whole changes: 2 to 5 with two increments runs 8 to 11.
        T offset = Scale(Sub(end_, start_), static_cast<float>(increments));
        setter_(ExactLerp(Add(start_, offset), Add(end_, offset), eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T value_;
    bool isFrom_;
    T start_{};
    T end_{};
};

}  // namespace engine::detail
