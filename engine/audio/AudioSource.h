#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time on its object. A one-shot (not looping) stops by itself once the frames
// after the one that started it add up to the clip's length of real time; a loop plays until
// stopped. Disabling the source stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake = false;

    // From the start of the clip, even when already playing.
    void Play();
    void Stop();
    // Plays another clip over this one, unattached: it does not change isPlaying.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    bool isPlaying() const { return playing_; }
    // Seconds into the clip (wrapped for a loop).
    float time() const { return time_; }
    float clipLength() const { return clip_ ? clip_->length() : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void Advance(float seconds);
    AudioSystem* System();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool justStarted_ = false;  // the frame that called Play does not count towards the clip's time
    float time_ = 0;
    AudioMixer::VoiceId voice_ = 0;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
