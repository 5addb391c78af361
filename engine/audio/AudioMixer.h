#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Voices of mono clips mixed into an interleaved float stream. Played from the game thread, mixed
// on the audio device's thread; every call locks.
class AudioMixer {
public:
    using VoiceId = std::uint32_t;

    VoiceId Play(std::shared_ptr<const std::vector<float>> samples, float volume, bool loop);
    void Stop(VoiceId voice);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    bool IsPlaying(VoiceId voice) const;
    // Samples of the voice played so far, or -1 when it is gone.
    long long Position(VoiceId voice) const;
    int VoiceCount() const;

    void SetMasterVolume(float volume);

    // Fills `frames` frames of `channels` interleaved samples (the same mono mix on every channel).
    void Mix(float* out, int frames, int channels);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t position = 0;
        float volume = 1;
        bool loop = false;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    float master_ = 1;
    VoiceId next_ = 0;
};

}  // namespace engine
