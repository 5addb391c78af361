#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenOwner.h"
#include "engine/tween/Tweener.h"

namespace engine::detail {

constexpr std::uint32_t NO_NODE = std::numeric_limits<std::uint32_t>::max();

enum class NodeKind : std::uint8_t { Tweener, Sequence, Callback };
enum class NodeState : std::uint8_t { Free, Active, Finished };

// One thing placed on a sequence's timeline: a child tween or a callback.
struct SequenceEntry {
    double time = 0;
    double length = 0;
    std::uint32_t child = NO_NODE;
    std::function<void()> callback;
};

// Pooled record behind every handle; slots are reused, and the generation tells old handles apart.
struct TweenNode {
    std::uint32_t generation = 0;
    NodeState state = NodeState::Free;
    NodeKind kind = NodeKind::Tweener;
    bool started = false;
    bool paused = false;
    bool realTime = false;
    bool relative = false;
    bool completeFired = false;
    bool completeRequested = false;
    bool busy = false;
    bool ownerTracked = false;
    bool freshPass = true;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    int id = 0;
    int loops = 1;  // -1 repeats forever
    float delay = 0;
    float duration = 0;
    double time = 0;  // local time including the delay
    std::int64_t stepsDone = 0;
    std::uint32_t parent = NO_NODE;
    TweenOwner owner;
    EaseFunction customEase;
    std::unique_ptr<Tweener> tweener;
    std::function<void()> callback;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Sequence timeline, fixed once the sequence starts.
    std::vector<SequenceEntry> entries;
    bool locked = false;
    double span = 0;  // length of one pass
    double buildEnd = 0;
    double lastStart = 0;
    std::int64_t pass = 0;
    double playhead = 0;
};

}  // namespace engine::detail
