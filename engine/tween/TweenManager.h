#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/AngleTweener.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenRandom.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

// Owns and advances every tween, sequence and delayed call. Tweens update in the order they were
// created, so of two tweens on one property the later one's value is what stays.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? DEFAULT_EASE : ease; }
    Ease DefaultEase() const { return defaultEase_; }

    template <TweenValue T>
    TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        return Make(std::make_unique<detail::ValueTweener<T>>(std::move(getter), std::move(setter), end, false),
                    duration);
    }
    // Starts at `start` and goes to whatever the value is when the tween starts.
    template <TweenValue T>
    TweenHandle From(std::function<T()> getter, std::function<void(T)> setter, T start, float duration) {
        return Make(std::make_unique<detail::ValueTweener<T>>(std::move(getter), std::move(setter), start, true),
                    duration);
    }
    TweenHandle ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                        float duration, RotateMode mode = RotateMode::Fast) {
        return Make(std::make_unique<detail::AngleTweener>(std::move(getter), std::move(setter), endDegrees, mode),
                    duration);
    }
    // Shakes are linear by nature: the zig-zag is already the shape.
    template <ShakeValue T>
    TweenHandle Shake(std::function<T()> getter, std::function<void(T)> setter, float duration, T strength,
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true) {
        TweenHandle h = Make(std::make_unique<detail::ShakeTweener<T>>(std::move(getter), std::move(setter), duration,
                                                                       strength, vibrato, randomness, fadeOut,
                                                                       random_.Next()),
                             duration);
        return h.SetEase(Ease::Linear);
    }
    SequenceHandle Sequence();
    // Calls back after `seconds` of the chosen clock unless the owner is gone or kills it first. A call
    // needs an owner: one without (a null id) is not scheduled and the returned handle is inactive.
    TweenHandle DelayedCall(TweenOwner owner, float seconds, TimeKind time, std::function<void()> callback);

    // `scaled` drives game-time tweens, `unscaled` real-time ones.
    void Update(float scaled, float unscaled);

    // Ends every tween of the owner; killed tweens do not complete unless `complete` is asked for.
    int KillByOwner(const void* ownerId, bool complete = false);
    int KillById(int id, bool complete = false);
    // Ends the owner's tweens without any callback: used when the owner is being destroyed.
    void ForgetOwner(const void* ownerId);
    void KillAll();
    int ActiveCount() const;
    // Seeds the shake generator so shakes replay identically.
    void SeedRandom(std::uint64_t seed) { random_.Seed(seed); }

private:
    template <class>
    friend class BasicTweenHandle;
    friend class SequenceHandle;

    TweenHandle Make(std::unique_ptr<detail::Tweener> tweener, float duration);
    std::uint32_t Allocate(detail::NodeKind kind);
    detail::TweenNode* Get(std::uint32_t index, std::uint32_t generation);
    detail::TweenNode* At(std::uint32_t index) { return nodes_[index].get(); }

    void Step(std::uint32_t index, double delta);
    // Moves a tween to local time `t` (delay included), firing its callbacks when `notify` is set.
    void Seek(std::uint32_t index, double t, bool notify);
    void SeekSequence(std::uint32_t index, double t, bool notify);
    // Plays a sequence's timeline from position `from` to `to` within one pass (backwards when to < from).
    void PlaySegment(std::uint32_t index, double from, double to);
    float EaseAt(const detail::TweenNode& node, double fraction) const;
    // Runs a callback held by a node, copied first so the callback may replace or kill it safely.
    bool Fire(std::uint32_t index, std::function<void()> detail::TweenNode::*member);
    void StartNode(std::uint32_t index, bool notify);
    void ApplyLoopPosition(detail::TweenNode& node, double playTime, bool finished);
    void LockSequence(detail::TweenNode& node);
    double LoopLength(const detail::TweenNode& node) const;
    double TotalLength(const detail::TweenNode& node) const;
    bool OwnerGone(const detail::TweenNode& node) const;
    // Marks the node and its sequence children finished; slots are reclaimed at the next update.
    void Finish(std::uint32_t index, bool fireKill);
    void CompleteNode(std::uint32_t index);
    void Reclaim();
    bool CanAddToSequence(std::uint32_t sequence, std::uint32_t child);

    std::vector<std::unique_ptr<detail::TweenNode>> nodes_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // top-level nodes in creation order
    Ease defaultEase_ = DEFAULT_EASE;
    TweenRandom random_;
    bool updating_ = false;
};

// ----- handle implementation -----

template <class Self>
detail::TweenNode* BasicTweenHandle<Self>::Node() const {
    return manager_ != nullptr ? manager_->Get(index_, generation_) : nullptr;
}

template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
    return Node() != nullptr;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    auto* n = Node();
    return n != nullptr && !n->paused;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPaused() const {
    auto* n = Node();
    return n != nullptr && n->paused;
}

template <class Self>
float BasicTweenHandle<Self>::Elapsed() const {
    auto* n = Node();
    if (n == nullptr) return 0;
    double played = n->time - n->delay;
    return played > 0 ? static_cast<float>(played) : 0.0f;
}

template <class Self>
float BasicTweenHandle<Self>::Duration() const {
    auto* n = Node();
    return n != nullptr ? static_cast<float>(manager_->LoopLength(*n)) : 0.0f;
}

template <class Self>
float BasicTweenHandle<Self>::TotalDuration() const {
    auto* n = Node();
    return n != nullptr ? static_cast<float>(manager_->TotalLength(*n)) : 0.0f;
}

template <class Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
    auto* n = Node();
    return n != nullptr ? static_cast<int>(n->stepsDone) : 0;
}

template <class Self>
int BasicTweenHandle<Self>::Id() const {
    auto* n = Node();
    return n != nullptr ? n->id : 0;
}

template <class Self>
Self BasicTweenHandle<Self>::SetEase(Ease ease) const {
    if (auto* n = Node()) {
        n->ease = ease == Ease::Unset ? manager_->DefaultEase() : ease;
        n->customEase = nullptr;
    }
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetEase(EaseFunction curve) const {
    if (auto* n = Node()) n->customEase = std::move(curve);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetDelay(float seconds) const {
    if (auto* n = Node(); n != nullptr && !n->started && n->time <= 0) n->delay = seconds > 0 ? seconds : 0;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetLoops(int count, LoopType type) const {
    if (auto* n = Node(); n != nullptr && !n->started) {
        n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        n->loopType = (n->kind == detail::NodeKind::Sequence && type == LoopType::Incremental) ? LoopType::Restart
                                                                                                 : type;
    }
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetRelative(bool relative) const {
    if (auto* n = Node(); n != nullptr && !n->started) n->relative = relative;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetRealTime(bool realTime) const {
    if (auto* n = Node()) n->realTime = realTime;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetId(int id) const {
    if (auto* n = Node()) n->id = id;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::SetOwner(TweenOwner owner) const {
    if (auto* n = Node()) {
        // A default weak pointer tracks nothing; one made from an object tracks it even once expired.
        std::weak_ptr<const void> none;
        n->ownerTracked = owner.life.owner_before(none) || none.owner_before(owner.life);
        n->owner = std::move(owner);
    }
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::OnStart(std::function<void()> callback) const {
    if (auto* n = Node()) n->onStart = std::move(callback);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::OnUpdate(std::function<void()> callback) const {
    if (auto* n = Node()) n->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::OnStepComplete(std::function<void()> callback) const {
    if (auto* n = Node()) n->onStepComplete = std::move(callback);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::OnComplete(std::function<void()> callback) const {
    if (auto* n = Node()) n->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::OnKill(std::function<void()> callback) const {
    if (auto* n = Node()) n->onKill = std::move(callback);
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Pause() const {
    if (auto* n = Node(); n != nullptr && n->parent == detail::NO_NODE) n->paused = true;
    return Me();
}

template <class Self>
Self BasicTweenHandle<Self>::Play() const {
    if (auto* n = Node(); n != nullptr && n->parent == detail::NO_NODE) n->paused = false;
    return Me();
}

template <class Self>
void BasicTweenHandle<Self>::Complete() const {
    if (auto* n = Node(); n != nullptr && n->parent == detail::NO_NODE) manager_->CompleteNode(index_);
}

template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) const {
    auto* n = Node();
    if (n == nullptr || n->parent != detail::NO_NODE) return;
    if (complete) {
        manager_->CompleteNode(index_);
    } else {
        manager_->Finish(index_, true);
    }
}

}  // namespace engine
