#pragma once

#include <atomic>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

// The SDL audio output of an AudioMixer: a float stream at the clips' sample rate, filled by the mixer on
// SDL's audio thread.
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False with a reason when there is no sound device; the game then plays silently.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return device_ != 0; }

    AudioMixer& mixer() { return mixer_; }
    // Samples handed to SDL so far (grows on the audio thread); lets a test see the stream run.
    long long FramesMixed() const { return framesMixed_; }

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    AudioMixer mixer_;
    unsigned device_ = 0;
    int channels_ = 2;
    bool subsystem_ = false;
    std::atomic<long long> framesMixed_ = 0;
};

}  // namespace engine
