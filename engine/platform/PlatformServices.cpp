/*
 * Builds the input, audio and device objects for one run, then registers input and audio with the
 * runtime, input first.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

PlatformServices::PlatformServices(bool headless, bool liveInput) : headless_(headless) {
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
    // The mixer belongs to audioDevice_, which is declared before audio_ and therefore destroyed
    // after it.
    audio_ = std::make_unique<AudioSystem>(audioDevice_ ? &audioDevice_->mixer() : nullptr);
    // Without live input this pointer is null, and vibration requests are only logged.
    device_ = std::make_unique<DesktopDeviceServices>(sdlInput_.get());
}

void PlatformServices::Attach(Runtime& runtime) {
    runtime.AddSystem(input_);
    runtime.AddSystem(*audio_);
}

}  // namespace engine
