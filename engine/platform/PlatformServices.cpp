#include "engine/platform/PlatformServices.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

PlatformServices::PlatformServices(bool headless, bool liveInput) : headless_(headless) {
#if defined(__GLIBC__)
    // Pictures are large and short-lived while a level is built (painted, resampled, uploaded). By
    // default glibc raises its threshold for mapping a block of its own each time such a block is
    // freed, and later ones then come from the heap, which keeps their pages after they are freed:
    // a fixed threshold hands every large block back when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (headless) {
        audio_ = std::make_unique<AudioSystem>(nullptr);
        device_ = std::make_unique<HeadlessDeviceServices>();
        return;
    }
    std::string error;
    if (liveInput) {
        sdlInput_ = std::make_unique<SdlInput>(input_);
        if (!sdlInput_->Open(error)) Log::Warning(error + "; keyboard, mouse and touch still work");
    }
    audioDevice_ = std::make_unique<SdlAudioDevice>();
    if (!audioDevice_->Open(error)) {
        Log::Warning(error + "; the game plays without sound");
        audioDevice_.reset();
    }
    audio_ = std::make_unique<AudioSystem>(audioDevice_ ? &audioDevice_->mixer() : nullptr);
    device_ = std::make_unique<DesktopDeviceServices>(sdlInput_.get());
}

void PlatformServices::Attach(Runtime& runtime) {
    runtime.AddSystem(input_);
    runtime.AddSystem(*audio_);
}

}  // namespace engine
