/*
 * Keeps the play state of one source by its own clock and, where a mixer exists, mirrors it in a
 * mixer voice. Play starts both, AudioSystem calls Advance to move the clock, and Stop ends both.
 * The clock alone decides isPlaying, so a silent run behaves like an audible one. A voice_ of 0
 * means there is no voice to control.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// system_ is null here if the system died first, as its destructor clears it.
AudioSource::~AudioSource() {
    if (system_) {
        if (auto* mixer = system_->mixer(); mixer && voice_) mixer->Stop(voice_);
        system_->Remove(*this);
    }
}

AudioSystem* AudioSource::System() {
    if (system_) return system_;
    if (auto* system = runtime().FindSystem<AudioSystem>()) {
        // Add sets system_, so later calls return at the top.
        system->Add(*this);
        return system;
    }
    static bool warned = false;
    if (!warned) Log::Warning("an audio source played but the runtime has no AudioSystem; it stays silent");
    warned = true;
    return nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (system_ && voice_)
        if (auto* mixer = system_->mixer()) mixer->SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (system_ && voice_)
        if (auto* mixer = system_->mixer()) mixer->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    // Must come before voice_ is overwritten, or the old voice would play on with nobody holding
    // its id.
    Stop();
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioSystem* system = System();
    if (!system) return;
    playing_ = true;
    justStarted_ = true;
    time_ = 0;
    if (auto* mixer = system->mixer()) voice_ = mixer->Play(clip_->Samples(), volume_, loop_);
}

void AudioSource::Stop() {
    if (system_ && voice_)
        if (auto* mixer = system_->mixer()) mixer->Stop(voice_);
    voice_ = 0;
    playing_ = false;
    time_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // The voice id is dropped, so Stop and SetVolume do not reach a one-shot already started.
    if (AudioSystem* system = System())
        if (auto* mixer = system->mixer()) mixer->Play(clip->Samples(), volume_ * volumeScale, false);
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || !clip_) return;
    // With a clip of 0.05 s and frames of 0.02 s, the starting frame adds nothing and the source
    // stops on the third frame after it (0.06).
    if (std::exchange(justStarted_, false)) return;
    time_ += seconds;
    float length = clip_->length();
    if (loop_) {
        // Keeps the overshoot: 0.6 s into a 0.5 s loop becomes 0.1. A length of 0 would make fmod
        // return NaN.
        if (length > 0) time_ = std::fmod(time_, length);
        return;
    }
    if (time_ >= length) {
        playing_ = false;
        time_ = 0;
        voice_ = 0;  // the mixer drops a finished voice by itself
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
