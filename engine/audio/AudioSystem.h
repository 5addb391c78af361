#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

class AudioMixer;
class AudioSource;

// Keeps the play state of every audio source: at the end of each frame sources advance by the
// frame's real time (sound is not slowed by the time scale) and one-shots that ran out stop.
// With a device the voices are heard; without one (headless) the same state and lengths are kept.
class AudioSystem : public FrameSystem {
public:
    // `mixer` (the one a sound device plays) may be null for the silent back end; it must outlive the system.
    explicit AudioSystem(AudioMixer* mixer = nullptr) : mixer_(mixer) {}
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The mixer that is heard, or null when silent.
    AudioMixer* mixer() { return mixer_; }
    bool silent() const { return mixer_ == nullptr; }

    void EndFrame(Runtime& runtime) override;
    // Advances every playing source by `seconds` of real time.
    void Advance(float seconds);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    int PlayingCount() const;

private:
    AudioMixer* mixer_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
