/*
 * Runs tweens, sequences and delayed calls from one pool of slots addressed by index and
 * generation. Update seeks each active top-level node to its new absolute time, and a sequence
 * seeks its own children in turn. User callbacks may kill or complete the node being played, so
 * the seeking code checks its state after them and stops once it is no longer active. Finished
 * nodes keep their slot until Reclaim, which Update runs last, resets them and raises the
 * generation so that old handles stop resolving.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using detail::NO_NODE;
using detail::NodeKind;
using detail::NodeState;
using detail::SequenceEntry;
using detail::TweenNode;

namespace {

// A step that would cross more loops than this (a tiny loop and a huge delta) skips the callbacks of
// the extra loops instead of stalling the frame.
constexpr std::int64_t MAX_LOOP_CALLBACKS_PER_STEP = 1000;

// Yoyo plays passes 0, 2, 4 forwards and 1, 3, 5 backwards.
bool Forward(const TweenNode& n, std::int64_t pass) { return n.loopType != LoopType::Yoyo || pass % 2 == 0; }

}  // namespace

// Takes a freed slot before growing the pool. Nodes sit behind unique_ptr, so a TweenNode pointer
// held across a callback stays valid when nodes_ grows. Appending to order_ keeps play order equal
// to creation order even when slots are reused.
std::uint32_t TweenManager::Allocate(NodeKind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(std::make_unique<TweenNode>());
    }
    TweenNode& n = *nodes_[index];
    n.state = NodeState::Active;
    n.kind = kind;
    n.ease = kind == NodeKind::Sequence ? Ease::Linear : defaultEase_;
    order_.push_back(index);
    return index;
}

// A finished node fails on its state until it is reclaimed; after that the old handle fails on the
// generation.
TweenNode* TweenManager::Get(std::uint32_t index, std::uint32_t generation) {
    if (index >= nodes_.size()) return nullptr;
    TweenNode* n = nodes_[index].get();
    return (n->generation == generation && n->state == NodeState::Active) ? n : nullptr;
}

TweenHandle TweenManager::Make(std::unique_ptr<detail::Tweener> tweener, float duration) {
    std::uint32_t index = Allocate(NodeKind::Tweener);
    TweenNode& n = *nodes_[index];
    n.tweener = std::move(tweener);
    // Negative and NaN durations become 0.
    n.duration = duration > 0 ? duration : 0;
    return TweenHandle(this, index, n.generation);
}

SequenceHandle TweenManager::Sequence() {
    std::uint32_t index = Allocate(NodeKind::Sequence);
    return SequenceHandle(this, index, nodes_[index]->generation);
}

TweenHandle TweenManager::DelayedCall(TweenOwner owner, float seconds, TimeKind time,
                                      std::function<void()> callback) {
    // Without an owner id nothing is scheduled: the callback is dropped and the handle is empty.
    if (owner.id == nullptr) return {};
    std::uint32_t index = Allocate(NodeKind::Callback);
    TweenNode& n = *nodes_[index];
    n.delay = seconds > 0 ? seconds : 0;
    n.callback = std::move(callback);
    n.realTime = time == TimeKind::Real;
    return TweenHandle(this, index, n.generation).SetOwner(std::move(owner));
}

// Before it is locked, a sequence reports the length built so far.
double TweenManager::LoopLength(const TweenNode& n) const {
    if (n.kind == NodeKind::Sequence) return n.locked ? n.span : n.buildEnd;
    return n.duration;
}

double TweenManager::TotalLength(const TweenNode& n) const {
    if (n.loops < 0) return std::numeric_limits<double>::infinity();
    return n.delay + LoopLength(n) * n.loops;
}

bool TweenManager::OwnerGone(const TweenNode& n) const { return n.ownerTracked && n.owner.life.expired(); }

// A custom curve gets the same fixed ends as Evaluate, so it is only called for progress strictly
// between 0 and 1.
float TweenManager::EaseAt(const TweenNode& n, double fraction) const {
    auto t = static_cast<float>(fraction);
    if (n.customEase) {
        if (!(t > 0.0f)) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return n.customEase(t);
    }
    return Evaluate(n.ease, t);
}

// Runs a copy, so the callable stays alive even if the callback replaces the member it came from.
// False means the node is no longer active and the caller must stop.
bool TweenManager::Fire(std::uint32_t index, std::function<void()> TweenNode::*member) {
    TweenNode* n = At(index);
    if (n->*member) {
        auto callback = n->*member;
        callback();
    }
    return At(index)->state == NodeState::Active;
}

// The start value is captured before onStart runs, so a callback that moves the target does not
// change where the tween starts from.
void TweenManager::StartNode(std::uint32_t index, bool) {
    TweenNode* n = At(index);
    n->started = true;
    if (n->tweener) n->tweener->Capture(n->relative);
    Fire(index, &TweenNode::onStart);
}

// Splits played time into a loop number and a fraction of that loop: 5 seconds into 2-second loops
// is loop 2 at 0.5.
void TweenManager::ApplyLoopPosition(TweenNode& n, double played, bool finished) {
    if (!n.tweener) return;
    double d = LoopLength(n);
    std::int64_t loop;
    double fraction;
    if (finished || d <= 0) {
        // A finished tween is shown at the end of its last loop, not at the start of one more.
        // With 2 Yoyo loops that is loop 1 at fraction 1, which is flipped to 0 below, so it lands
        // on its start value.
        loop = n.loops > 0 ? n.loops - 1 : std::max<std::int64_t>(n.stepsDone - 1, 0);
        fraction = 1.0;
    } else {
        loop = static_cast<std::int64_t>(std::floor(played / d));
        fraction = (played - static_cast<double>(loop) * d) / d;
    }
    if (!Forward(n, loop)) fraction = 1.0 - fraction;
    std::int64_t increments = n.loopType == LoopType::Incremental ? loop : 0;
    n.tweener->Apply(EaseAt(n, fraction), increments);
}

// Moves a node to absolute time t, delay included. A child whose owner is gone is skipped while
// the rest of its sequence plays on. Children are sought with notify false, which silences
// onUpdate and onStepComplete but not onStart or onComplete.
void TweenManager::Seek(std::uint32_t index, double t, bool notify) {
    TweenNode* n = At(index);
    if (n->state != NodeState::Active) return;
    if (n->parent != NO_NODE && OwnerGone(*n)) return;
    if (n->kind == NodeKind::Sequence) {
        SeekSequence(index, t, notify);
        return;
    }
    n->time = t;
    if (!n->started) {
        if (t < n->delay) return;
        StartNode(index, notify);
        if (At(index)->state != NodeState::Active) return;
    }
    if (n->kind == NodeKind::Callback) {
        // stepsDone doubles as the mark that the delayed call has already run.
        if (n->stepsDone > 0) return;
        n->stepsDone = 1;
        if (!Fire(index, &TweenNode::callback)) return;
        if (!n->completeFired) {
            n->completeFired = true;
            if (!Fire(index, &TweenNode::onComplete)) return;
        }
        if (n->parent == NO_NODE) Finish(index, true);
        return;
    }

    double d = LoopLength(*n);
    double played = std::max(0.0, t - n->delay);
    bool infinite = n->loops < 0;
    std::int64_t loopsDone;
    bool finished;
    if (d <= 0) {
        // A zero-length tween finishes all its loops at once; an endless one counts one loop per
        // seek.
        loopsDone = infinite ? n->stepsDone + 1 : n->loops;
        finished = !infinite;
    } else {
        loopsDone = static_cast<std::int64_t>(std::floor(played / d));
        finished = !infinite && loopsDone >= n->loops;
        if (finished) loopsDone = n->loops;
    }
    std::int64_t newSteps = loopsDone - n->stepsDone;
    // Must be set before the position is applied, which reads stepsDone for a zero-length endless
    // tween. The new value is applied before onUpdate, so callbacks see it.
    n->stepsDone = loopsDone;
    ApplyLoopPosition(*n, played, finished);
    if (notify && !Fire(index, &TweenNode::onUpdate)) return;
    if (notify && newSteps > 0 && n->onStepComplete) {
        for (std::int64_t i = 0; i < std::min(newSteps, MAX_LOOP_CALLBACKS_PER_STEP); ++i) {
            if (!Fire(index, &TweenNode::onStepComplete)) return;
        }
    }
    if (!finished) {
        n->completeFired = false;  // a sequence child played backwards may complete again
        return;
    }
    if (!n->completeFired) {
        n->completeFired = true;
        if (!Fire(index, &TweenNode::onComplete)) return;
    }
    // A completed child stays active, because a looping or Yoyo parent may seek it again. It ends
    // together with its parent.
    if (n->parent == NO_NODE) Finish(index, true);
}

// Freezes the length and the order of entries; the building calls are refused from here on. The
// stable sort keeps entries with equal times in their list order.
void TweenManager::LockSequence(TweenNode& n) {
    if (n.locked) return;
    n.locked = true;
    n.span = n.buildEnd;
    std::stable_sort(n.entries.begin(), n.entries.end(),
                     [](const SequenceEntry& a, const SequenceEntry& b) { return a.time < b.time; });
}

// Moves the playhead from one timeline position to another, running the callbacks it crosses and
// seeking children to their local time. The starting point is excluded because the previous
// segment covered it: going from 1 to 2 runs a callback at 2 but not one at 1. A fresh forward
// pass has no previous segment, so it includes its starting point.
void TweenManager::PlaySegment(std::uint32_t index, double from, double to) {
    TweenNode* n = At(index);
    bool forward = to >= from;
    bool fresh = n->freshPass;
    n->freshPass = false;
    for (std::size_t i = 0; i < n->entries.size(); ++i) {
        const SequenceEntry& e = n->entries[i];
        if (e.child == NO_NODE) {
            bool crossed = forward ? ((e.time > from && e.time <= to) || (fresh && e.time == from))
                                   : (e.time < from && e.time >= to);
            if (crossed && e.callback) {
                auto callback = e.callback;
                callback();
                if (At(index)->state != NodeState::Active) return;
            }
            continue;
        }
        TweenNode* child = At(e.child);
        // A child the playhead has not reached stays unstarted, so it reads its start value on
        // arrival and not earlier.
        if (to < e.time && !child->started) continue;
        // A child at 2 with length 1 is sought to 1 when the playhead jumps to 5, so a large step
        // still completes it. Playing back past its start seeks it to 0.
        double local = std::clamp(to - e.time, 0.0, e.length);
        Seek(e.child, local, false);
        if (At(index)->state != NodeState::Active) return;
    }
    n->playhead = to;
}

// Turns absolute time into a pass number and a position within that pass, plays out the passes in
// between, then plays the current one up to its eased position. With a span of 2 and no delay, t =
// 5 is pass 2 at position 1.
void TweenManager::SeekSequence(std::uint32_t index, double t, bool notify) {
    TweenNode* n = At(index);
    n->time = t;
    if (!n->started) {
        if (t < n->delay) return;
        // Locking comes before onStart, so additions made in that callback are refused, and before
        // span is read below.
        LockSequence(*n);
        n->pass = 0;
        n->playhead = 0;
        n->freshPass = true;
        StartNode(index, notify);
        if (At(index)->state != NodeState::Active) return;
    }
    double d = n->span;
    double played = std::max(0.0, t - n->delay);
    bool infinite = n->loops < 0;

    if (d <= 0) {
        // Nothing but callbacks at time 0: one pass per update for endless loops, all at once otherwise.
        n->freshPass = true;
        PlaySegment(index, 0, 0);
        if (At(index)->state != NodeState::Active) return;
        n->stepsDone = infinite ? n->stepsDone + 1 : n->loops;
        if (notify && !Fire(index, &TweenNode::onUpdate)) return;
        if (notify && !Fire(index, &TweenNode::onStepComplete)) return;
        if (infinite) return;
        if (!n->completeFired) {
            n->completeFired = true;
            if (!Fire(index, &TweenNode::onComplete)) return;
        }
        if (n->parent == NO_NODE) Finish(index, true);
        return;
    }

    auto passNow = static_cast<std::int64_t>(std::floor(played / d));
    double within = played - static_cast<double>(passNow) * d;
    bool finished = false;
    // With 3 loops of 2 seconds, 7 seconds played would be pass 3. It is held at pass 2, position
    // 2, so the last loop plays to its end.
    if (!infinite && passNow >= n->loops) {
        finished = true;
        passNow = n->loops - 1;
        within = d;
    }
    if (passNow < n->pass) {
        // Only a parent sequence playing backwards gets here: restart the timeline from its start.
        n->pass = passNow;
        n->stepsDone = passNow;
        n->playhead = Forward(*n, passNow) ? 0 : d;
        n->freshPass = true;
    }
    std::int64_t walked = 0;
    while (n->pass < passNow) {
        // Passes over the limit are still counted, which keeps the final position right, but their
        // entries are not played.
        if (walked++ < MAX_LOOP_CALLBACKS_PER_STEP) {
            PlaySegment(index, n->playhead, Forward(*n, n->pass) ? d : 0);
            if (At(index)->state != NodeState::Active) return;
        }
        n->pass++;
        n->stepsDone = n->pass;
        if (notify && walked <= MAX_LOOP_CALLBACKS_PER_STEP && !Fire(index, &TweenNode::onStepComplete)) return;
        // The next pass begins at whichever end its direction starts from. The jump itself crosses
        // no entries, so a restart does not run callbacks on its way back to 0.
        n->playhead = Forward(*n, n->pass) ? 0 : d;
        n->freshPass = true;
    }
    double fraction = within / d;
    // The ease bends the timeline as a whole: an eased fraction of 0.75 over a span of 4 puts the
    // playhead at 3. A curve that turns back makes PlaySegment run backwards within a pass.
    double eased = EaseAt(*n, Forward(*n, n->pass) ? fraction : 1.0 - fraction);
    PlaySegment(index, n->playhead, eased * d);
    if (At(index)->state != NodeState::Active) return;
    if (notify && !Fire(index, &TweenNode::onUpdate)) return;
    if (!finished) return;
    // The loop above stops on reaching the last pass, so the step callback of that pass is fired
    // here.
    n->stepsDone = n->loops;
    if (notify && !Fire(index, &TweenNode::onStepComplete)) return;
    if (!n->completeFired) {
        n->completeFired = true;
        if (!Fire(index, &TweenNode::onComplete)) return;
    }
    if (n->parent == NO_NODE) Finish(index, true);
}

// The state changes first, so a nested call for the same node returns at once. Children end
// without onKill. The slot is not freed here, which keeps node pointers further up the call stack
// usable.
void TweenManager::Finish(std::uint32_t index, bool fireKill) {
    TweenNode* n = At(index);
    if (n->state != NodeState::Active) return;
    n->state = NodeState::Finished;
    for (const auto& e : n->entries) {
        if (e.child != NO_NODE) Finish(e.child, false);
    }
    if (fireKill && n->onKill && !OwnerGone(*n)) {
        // Moved into a local, so the callable outlives whatever the callback does to the node.
        auto callback = std::move(n->onKill);
        callback();
    }
}

void TweenManager::CompleteNode(std::uint32_t index) {
    TweenNode* n = At(index);
    if (n->state != NodeState::Active) return;
    // A sequence completed before it started has no span yet, and the end time below depends on
    // it.
    if (n->kind == NodeKind::Sequence) LockSequence(*n);
    if (n->loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        double d = LoopLength(*n);
        double played = std::max(0.0, n->time - n->delay);
        std::int64_t loop = d > 0 ? static_cast<std::int64_t>(std::floor(played / d)) : 0;
        // With 2-second loops and 5 seconds played the tween is in loop 2, so loops becomes 3 and
        // the end lies at 6 seconds.
        n->loops = static_cast<int>(std::min<std::int64_t>(loop + 1, std::numeric_limits<int>::max()));
    }
    double end = TotalLength(*n);
    if (n->kind == NodeKind::Callback) end = n->delay;
    Seek(index, end, true);
    // A zero-length or already-finished node may still be active if Seek returned early.
    if (At(index)->state == NodeState::Active) Finish(index, true);
}

void TweenManager::Update(float scaled, float unscaled) {
    updating_ = true;
    std::size_t count = order_.size();  // tweens made during this update start at the next one
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = order_[i];
        TweenNode* n = At(index);
        if (n->state != NodeState::Active || n->parent != NO_NODE) continue;
        // Checked before the pause test, so a paused tween also ends when its owner is gone.
        if (OwnerGone(*n)) {
            Finish(index, false);
            continue;
        }
        if (n->paused) continue;
        double delta = n->realTime ? unscaled : scaled;
        // A node that has not started is sought even with a zero delta, so a tween without delay
        // can start while scaled time stands still.
        if (!(delta > 0) && n->started) continue;
        Seek(index, n->time + std::max(0.0, delta), true);
    }
    updating_ = false;
    Reclaim();
}

// Drops finished nodes from order_ before freeing their slots, or a reused slot would be listed
// twice. Children leave order_ as well, since their parent drives them, but keep their slot until
// they finish.
void TweenManager::Reclaim() {
    std::erase_if(order_, [this](std::uint32_t index) {
        const TweenNode& n = *nodes_[index];
        return n.state != NodeState::Active || n.parent != NO_NODE;
    });
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
        TweenNode& n = *nodes_[i];
        if (n.state != NodeState::Finished) continue;
        std::uint32_t generation = n.generation + 1;
        n = TweenNode{};
        n.generation = generation;
        free_.push_back(i);
    }
}

// Loops by index because callbacks may append to order_; the size is read again each time, so
// matching tweens they add are reached too. Children are skipped and end with their sequence,
// which counts as one.
int TweenManager::KillByOwner(const void* ownerId, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        TweenNode* n = At(index);
        if (n->state != NodeState::Active || n->parent != NO_NODE || n->owner.id != ownerId) continue;
        ++killed;
        if (complete) {
            CompleteNode(index);
        } else {
            Finish(index, true);
        }
    }
    return killed;
}

// Ends the owner's tweens silently. No user callback runs through Finish here, so order_ does not
// change under the range loop.
void TweenManager::ForgetOwner(const void* ownerId) {
    for (std::uint32_t index : order_) {
        TweenNode* n = At(index);
        if (n->state == NodeState::Active && n->parent == NO_NODE && n->owner.id == ownerId) Finish(index, false);
    }
}

int TweenManager::KillById(int id, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        TweenNode* n = At(index);
        if (n->state != NodeState::Active || n->parent != NO_NODE || n->id != id) continue;
        ++killed;
        if (complete) {
            CompleteNode(index);
        } else {
            Finish(index, true);
        }
    }
    return killed;
}

// Fires no callbacks; the slots return to the pool at the next Reclaim.
void TweenManager::KillAll() {
    for (std::size_t i = 0; i < order_.size(); ++i) Finish(order_[i], false);
}

int TweenManager::ActiveCount() const {
    int active = 0;
    for (std::uint32_t index : order_) {
        const TweenNode& n = *nodes_[index];
        if (n.state == NodeState::Active && n.parent == NO_NODE) ++active;
    }
    return active;
}

// Also claims the child: on success its parent is set and a nested sequence is locked, so the
// caller must go on to add the entry.
bool TweenManager::CanAddToSequence(std::uint32_t sequence, std::uint32_t child) {
    if (sequence == child) return false;
    TweenNode* s = At(sequence);
    TweenNode* c = At(child);
    if (s->locked || s->started || c->state != NodeState::Active || c->parent != NO_NODE || c->started) return false;
    if (c->kind == NodeKind::Callback) return false;
    if (c->kind == NodeKind::Sequence) LockSequence(*c);
    c->parent = sequence;
    return true;
}

// ----- sequence building -----

namespace {

// An endless child takes up one loop of the timeline. With delay 1 and loops of 2, three loops
// take 7 and an endless child takes 3.
double EntryLength(const TweenNode& child, double loopLength) {
    if (child.loops < 0) return child.delay + loopLength;
    return child.delay + loopLength * child.loops;
}

}  // namespace

// The child's length is measured once, here. With buildEnd at 2 and a length of 3, the entry
// starts at 2, a following Join also uses 2, and buildEnd becomes 5.
SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    TweenNode* s = Node();
    if (s == nullptr || tween.manager_ != manager_ || tween.Node() == nullptr) return *this;
    if (!manager_->CanAddToSequence(index_, tween.index_)) return *this;
    TweenNode* c = manager_->At(tween.index_);
    double length = EntryLength(*c, manager_->LoopLength(*c));
    s->entries.push_back({s->buildEnd, length, tween.index_, nullptr});
    s->lastStart = s->buildEnd;
    s->buildEnd += length;
    return *this;
}

SequenceHandle SequenceHandle::Prepend(TweenHandle tween) const {
    TweenNode* s = Node();
    if (s == nullptr || tween.manager_ != manager_ || tween.Node() == nullptr) return *this;
    if (!manager_->CanAddToSequence(index_, tween.index_)) return *this;
    TweenNode* c = manager_->At(tween.index_);
    double length = EntryLength(*c, manager_->LoopLength(*c));
    // Adding a length of 3 moves entries at 0 and 2 to 3 and 5, which frees the start for the new
    // one.
    for (auto& e : s->entries) e.time += length;
    s->entries.insert(s->entries.begin(), {0.0, length, tween.index_, nullptr});
    s->lastStart = 0;
    s->buildEnd += length;
    return *this;
}

// Intervals and callbacks added at the end leave lastStart alone, so a Join after them still lines
// up with the last placed tween.
SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    TweenNode* s = Node();
    if (s == nullptr) return *this;
    return Insert(static_cast<float>(s->lastStart), tween);
}

SequenceHandle SequenceHandle::Insert(float time, TweenHandle tween) const {
    TweenNode* s = Node();
    if (s == nullptr || tween.manager_ != manager_ || tween.Node() == nullptr) return *this;
    if (!manager_->CanAddToSequence(index_, tween.index_)) return *this;
    TweenNode* c = manager_->At(tween.index_);
    double at = std::max(0.0f, time);
    double length = EntryLength(*c, manager_->LoopLength(*c));
    s->entries.push_back({at, length, tween.index_, nullptr});
    s->lastStart = at;
    // Entries may overlap, so the timeline only grows when the new one runs past its end.
    s->buildEnd = std::max(s->buildEnd, at + length);
    return *this;
}

// A gap is extra length without an entry. At the end of the timeline it delays completion.
SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    TweenNode* s = Node();
    if (s != nullptr && !s->locked && !s->started && seconds > 0) s->buildEnd += seconds;
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    TweenNode* s = Node();
    if (s == nullptr || s->locked || s->started || !(seconds > 0)) return *this;
    for (auto& e : s->entries) e.time += seconds;
    // Shifted with the entries, so a later Join still matches the tween it refers to.
    s->lastStart += seconds;
    s->buildEnd += seconds;
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    TweenNode* s = Node();
    if (s != nullptr && !s->locked && !s->started) s->entries.push_back({s->buildEnd, 0.0, NO_NODE, std::move(callback)});
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, std::function<void()> callback) const {
    TweenNode* s = Node();
    if (s == nullptr || s->locked || s->started) return *this;
    double at = std::max(0.0f, time);
    s->entries.push_back({at, 0.0, NO_NODE, std::move(callback)});
    // A callback beyond the end stretches the timeline, so the playhead can reach it.
    s->buildEnd = std::max(s->buildEnd, at);
    return *this;
}

}  // namespace engine
