#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenOwner.h"

namespace engine {

class TweenManager;
namespace detail {
struct TweenNode;
}

// Cheap copyable reference to a tween, sequence or delayed call. Once the tween is gone (completed,
// killed, slot reused) every setter is a no-op and every query answers as for an inactive tween. A handle
// must not outlive its manager. Setters return the handle so calls chain.
template <class Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;

    bool IsActive() const;
    // Active and not paused; a tween waiting out its delay is playing.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Time played since the delay ended, over all loops so far.
    float Elapsed() const;
    // Length of one loop (a sequence's is known for sure only once it has started).
    float Duration() const;
    // Delay plus all loops; infinity for infinite loops.
    float TotalDuration() const;
    int CompletedLoops() const;
    int Id() const;
    TweenManager* Manager() const { return manager_; }

    Self SetEase(Ease ease) const;
    Self SetEase(EaseFunction curve) const;
    // Only before the tween starts; a delay that has begun is left as it is.
    Self SetDelay(float seconds) const;
    // `count` -1 loops forever; 0 counts as 1. Sequences treat Incremental as Restart.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value becomes an offset from the start read when the tween starts.
    Self SetRelative(bool relative = true) const;
    // Real-time tweens use the unscaled delta, so they keep running at time scale 0.
    Self SetRealTime(bool realTime = true) const;
    Self SetId(int id) const;
    Self SetOwner(TweenOwner owner) const;

    Self OnStart(std::function<void()> callback) const;
    Self OnUpdate(std::function<void()> callback) const;
    Self OnStepComplete(std::function<void()> callback) const;
    Self OnComplete(std::function<void()> callback) const;
    // Fires once when the tween ends by completing or being killed, but not when its owner expired.
    Self OnKill(std::function<void()> callback) const;

    Self Pause() const;
    Self Play() const;
    // Jumps to the end (the end of the current loop for infinite loops) and completes.
    void Complete() const;
    // Ends the tween without OnComplete, or with it when `complete` is true.
    void Kill(bool complete = false) const;

    bool operator==(const BasicTweenHandle& other) const = default;

protected:
    BasicTweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    detail::TweenNode* Node() const;
    Self Me() const { return static_cast<const Self&>(*this); }

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation_ = 0;

    friend class TweenManager;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;

private:
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : BasicTweenHandle(manager, index, generation) {}
    friend class TweenManager;
    friend class SequenceHandle;
};

// A sequence plays tweens and callbacks placed on one timeline. It can be built until it starts (on the
// first update after its creation); additions after that are ignored. A tween can join only one sequence,
// and only before it has started on its own.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;

    operator TweenHandle() const { return TweenHandle(manager_, index_, generation_); }  // NOLINT

    // Places the tween at the end of the timeline.
    SequenceHandle Append(TweenHandle tween) const;
    // Places the tween at the start of the timeline and moves everything else later.
    SequenceHandle Prepend(TweenHandle tween) const;
    // Places the tween at the same time as the last appended or inserted one.
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle Insert(float time, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float time, std::function<void()> callback) const;

private:
    SequenceHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : BasicTweenHandle(manager, index, generation) {}
    friend class TweenManager;
};

}  // namespace engine
