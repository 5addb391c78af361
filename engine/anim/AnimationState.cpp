/*
 * Plays animations on numbered tracks and reports when they start, are interrupted, end and
 * complete. Changes to a track are queued as events first, and Drain delivers them once the tracks
 * are consistent, so a handler can call back into the state. A track holds its current entry, and
 * the entries waiting behind it form a linked list through `next_`. Reset is the exception: it
 * drops entries and pending events without notice.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Limits the completions one entry queues per update. With a 0.5 s loop and a 50 s step, 100
// passes end but 64 are reported, and the rest are dropped.
constexpr int MAX_COMPLETES_PER_UPDATE = 64;
}

float TrackEntry::AnimationTime() const {
    if (duration_ <= 0) return 0;
    // Takes off the whole passes: 5 s into a 2 s loop gives 5 - 2 * 2 = 1.
    if (loop) return trackTime - std::floor(trackTime / duration_) * duration_;
    return std::min(trackTime, duration_);
}

TrackEntryPtr AnimationState::Make(int track, std::string_view animationName, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(animationName) : nullptr;
    if (!anim) {
        Log::Warning("figure '" + (data_ ? data_->name : std::string("(no data)")) + "' has no animation '" +
                     std::string(animationName) + "'");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName_ = anim->name;
    entry->duration_ = anim->duration;
    entry->trackIndex_ = track;
    entry->loop = loop;
    return entry;
}

// Marks the entry and everything waiting behind it as ended and stopped, but queues events only
// for the entry itself, since the followers never started.
void AnimationState::EndEntry(const TrackEntryPtr& entry, bool interrupted) {
    for (TrackEntryPtr e = entry; e; e = e->next_) {
        if (e->ended_) continue;
        e->ended_ = true;
        e->stopped_ = true;
        if (interrupted && e == entry) Queue(EventType::Interrupt, e);
        if (e == entry) Queue(EventType::End, e);
    }
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    TrackEntryPtr entry = Make(track, animationName, loop);
    if (!entry) return nullptr;
    if (static_cast<std::size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    if (auto& old = tracks_[static_cast<std::size_t>(track)]) EndEntry(old, true);
    tracks_[static_cast<std::size_t>(track)] = entry;
    // Queued after the old entry's Interrupt and End, so handlers see the old one leave before the
    // new one starts.
    Queue(EventType::Start, entry);
    Drain();
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view animationName, bool loop,
                                           float delay) {
    TrackEntryPtr last = GetCurrent(track);
    if (!last) {
        TrackEntryPtr entry = SetAnimation(track, animationName, loop);
        // On an empty track the delay becomes negative track time, and Update reports no
        // completion until it has counted up to zero. SetAnimation has already queued Start, so
        // that notice does not wait for the delay.
        if (entry && delay > 0) entry->trackTime = -delay;
        return entry;
    }
    TrackEntryPtr entry = Make(track, animationName, loop);
    if (!entry) return nullptr;
    while (last->next_) last = last->next_;
    // A delay of zero or less counts back from the last entry's duration: 2 s with -0.5 starts the
    // new one at 1.5 s. A looping entry therefore gives way after one pass when the delay is 0.
    entry->delay = delay > 0 ? delay : std::max(0.0f, last->duration_ + delay);
    last->next_ = entry;
    return entry;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    auto& entry = tracks_[static_cast<std::size_t>(track)];
    if (!entry) return;
    EndEntry(entry, false);
    entry.reset();
    Drain();
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) {
            EndEntry(tracks_[i], false);
            tracks_[i].reset();
        }
    Drain();
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    Start.Clear();
    Interrupt.Clear();
    End.Clear();
    Complete.Clear();
    // Entries of the old data end quietly: their holders were told the figure was rebuilt.
    for (auto& t : tracks_)
        for (TrackEntryPtr e = t; e; e = e->next_) e->ended_ = e->stopped_ = true;
    tracks_.clear();
    events_.clear();
    data_ = std::move(data);
    timeScale = 1;
}

void AnimationState::Update(float delta) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntryPtr entry = tracks_[i];
        if (!entry) continue;
        float before = entry->trackTime;
        entry->trackTime += delta * timeScale * entry->timeScale;
        float after = entry->trackTime;
        float d = entry->duration_;
        if (after >= 0) {
            if (d > 0) {
                if (entry->loop) {
                    // Counts the pass ends crossed in this step. In a 2 s loop, going from 1.5 to
                    // 4.5 gives 2 - 0 = 2 completions.
                    double passes = std::floor(after / d) - std::floor(std::max(before, 0.0f) / d);
                    if (before < 0 && after >= 0) passes = std::floor(after / d);
                    for (int k = 0; k < passes && k < MAX_COMPLETES_PER_UPDATE; ++k)
                        Queue(EventType::Complete, entry);
                } else if (!entry->completedOnce_ && after >= d) {
                    entry->completedOnce_ = true;
                    Queue(EventType::Complete, entry);
                }
            } else if (entry->loop || !entry->completedOnce_) {
                // An animation without length completes on every update it plays (once if not looping).
                entry->completedOnce_ = true;
                Queue(EventType::Complete, entry);
            }
        }
        // Tested after the completions, so an entry that finishes in this step queues Complete
        // before End. A track moves on by one entry at most per update.
        if (TrackEntryPtr next = entry->next_; next && after >= next->delay) {
            float overflow = after - next->delay;
            entry->next_.reset();
            // Unlike in EndEntry, `stopped_` stays false, so that a Complete queued just above is
            // still delivered.
            entry->ended_ = true;
            Queue(EventType::End, entry);
            next->trackTime = overflow * next->timeScale;
            tracks_[i] = next;
            Queue(EventType::Start, next);
        }
    }
    Drain();
}

void AnimationState::Drain() {
    // A handler that changes a track gets back here. The nested call returns at once, and the
    // outer loop, which rereads the size on each turn, delivers the new events in order.
    if (draining_) return;
    draining_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a handler may append to `events_` and move its storage. It also keeps
        // the entry alive while its handlers run.
        QueuedEvent ev = events_[i];
        TrackEntry& e = *ev.entry;
        switch (ev.type) {
            case EventType::Start:
                // An entry replaced before its Start was delivered gets no Start, though its End
                // still goes out.
                if (e.stopped_) break;
                e.Start.Raise(e);
                Start.Raise(e);
                break;
            case EventType::Interrupt:
                e.Interrupt.Raise(e);
                Interrupt.Raise(e);
                break;
            case EventType::End:
                e.End.Raise(e);
                End.Raise(e);
                break;
            case EventType::Complete:
                // A replaced entry never completes, even with a completion already collected.
                if (e.stopped_) break;
                ++e.completedCount_;
                e.Complete.Raise(e);
                Complete.Raise(e);
                break;
        }
    }
    events_.clear();
    draining_ = false;
}

}  // namespace engine
