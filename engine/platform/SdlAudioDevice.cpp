#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/ClipSynth.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string& error) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = ClipSynth::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts our float stereo to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("cannot open an audio device (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_.StopAll();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames, device->channels_);
    device->framesMixed_ += frames;
}

}  // namespace engine
