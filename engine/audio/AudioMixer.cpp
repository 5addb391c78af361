/*
 * Keeps a list of playing voices and sums them into the device's buffer. Play adds a voice and
 * returns an id, by which the other calls find it; an id no longer in the list is ignored or
 * reported as not playing. Mix moves the positions on and drops finished one-shots, all under the
 * same lock as the control calls.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const std::vector<float>> samples, float volume,
                                     bool loop) {
    std::lock_guard lock(mutex_);
    // Ids start at 1, which leaves 0 free for callers to mean no voice.
    VoiceId id = ++next_;
    if (!samples || samples->empty()) return id;  // nothing to hear; the id is simply never playing
    // Mix needs at least one sample in a voice, because a loop goes back to 0 and reads there at
    // once.
    voices_.push_back({id, std::move(samples), 0, volume, loop});
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) v.loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return Position(voice) >= 0;
}

long long AudioMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) return static_cast<long long>(v.position);
    return -1;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    auto n = static_cast<std::size_t>(std::max(frames, 0));
    scratch_.assign(n, 0.0f);
    for (auto& v : voices_) {
        const auto& s = *v.samples;
        for (std::size_t i = 0; i < n; ++i) {
            if (v.position >= s.size()) {
                // A finished one-shot adds nothing to the rest of the buffer, which keeps what the
                // other voices put there.
                if (!v.loop) break;
                v.position = 0;
            }
            scratch_[i] += s[v.position++] * v.volume;
        }
    }
    // With 100 samples and 64 frames a call, the second call plays the last 36 and drops the voice
    // here.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    for (std::size_t i = 0; i < n; ++i) {
        // The master volume applies before the clamp: two voices adding up to 1.6 come out as 0.8
        // at master 0.5, not clipped.
        float value = std::clamp(scratch_[i] * master_, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
    }
}

}  // namespace engine
