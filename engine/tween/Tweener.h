#pragma once

#include <cstdint>

namespace engine::detail {

// Type-erased part of a tween that knows its target: reads the start when the tween begins and writes
// the value for an eased progress afterwards.
class Tweener {
public:
    virtual ~Tweener() = default;

    // Called once, when the tween starts after its delay; `relative` makes the end an offset from the start.
    virtual void Capture(bool relative) = 0;
    // `increments` is how many whole changes an incremental loop has added on top of start and end.
    virtual void Apply(float eased, std::int64_t increments) = 0;
};

}  // namespace engine::detail
