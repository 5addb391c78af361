#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Notice.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// One played animation on a track. Its notices fire before the state's notices of the same kind.
class TrackEntry {
public:
    const std::string& animationName() const { return animationName_; }
    float duration() const { return duration_; }
    int trackIndex() const { return trackIndex_; }
    bool loop = false;
    float timeScale = 1;
    // Seconds played (after the entry's own time scale), not wrapped.
    float trackTime = 0;
    // For a queued entry: seconds of the previous entry's play after which this one starts.
    float delay = 0;

    // Where in the animation the entry is: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= duration_; }
    // The entry left its track (replaced, cleared, or followed by its queued entry).
    bool HasEnded() const { return ended_; }
    // The entry was replaced or cleared before it ended by itself; it will never complete again.
    bool WasStopped() const { return stopped_; }
    int completedCount() const { return completedCount_; }
    const TrackEntryPtr& next() const { return next_; }

    Notice<TrackEntry&> Start;
    Notice<TrackEntry&> Interrupt;  // replaced by another SetAnimation before it ended
    Notice<TrackEntry&> End;        // left the track, replaced, cleared or followed by its queued entry
    // At the end of the animation: once for a non-looping entry, at the end of every pass for a loop.
    Notice<TrackEntry&> Complete;

private:
    friend class AnimationState;
    std::string animationName_;
    float duration_ = 0;
    int trackIndex_ = 0;
    bool ended_ = false;
    bool stopped_ = false;
    bool completedOnce_ = false;
    int completedCount_ = 0;
    TrackEntryPtr next_;
};

// The animation tracks of one figure (the game only uses track 0). Completion notices are collected
// while the tracks advance and delivered after, so handlers may set new animations at once.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData* data() const { return data_.get(); }
    float timeScale = 1;

    // Replaces the track's entry (which never completes after this). Null, with a warning, when the
    // data has no such animation; the track is left as it was.
    TrackEntryPtr SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues an animation after the track's last one; `delay` <= 0 counts from the end of that one's
    // duration.
    TrackEntryPtr AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntryPtr GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    // Drops the tracks and every handler of the state; what a figure does when it is (re)initialised.
    void Reset(std::shared_ptr<const SkeletonData> data);

    void Update(float delta);

    Notice<TrackEntry&> Start;
    Notice<TrackEntry&> Interrupt;
    Notice<TrackEntry&> End;
    Notice<TrackEntry&> Complete;

private:
    enum class EventType { Start, Interrupt, End, Complete };
    struct QueuedEvent {
        EventType type;
        TrackEntryPtr entry;
    };

    TrackEntryPtr Make(int track, std::string_view animationName, bool loop);
    void EndEntry(const TrackEntryPtr& entry, bool interrupted);
    void Queue(EventType type, TrackEntryPtr entry) { events_.push_back({type, std::move(entry)}); }
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntryPtr> tracks_;
    std::vector<QueuedEvent> events_;
    bool draining_ = false;
};

}  // namespace engine
