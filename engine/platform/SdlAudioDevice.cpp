#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <cstdarg>
#include <cstdio>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA writes its own complaints to the terminal while SDL looks for a sound card: on a machine
// without one that is a screenful before our one-line warning. They go to the log's informational
// level instead, so --verbose still shows them.
void AlsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Log::Info(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " " +
              (function ? function : "") + ": " + message);
}

// SDL loads ALSA itself; loading the same library first puts our handler in place before SDL's first
// call. The library stays loaded so that the handler outlives every use.
void RouteAlsaErrorsToLog() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaToLog);
}
#else
void RouteAlsaErrorsToLog() {}
#endif

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string& error) {
    if (device_) return true;
    RouteAlsaErrorsToLog();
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
