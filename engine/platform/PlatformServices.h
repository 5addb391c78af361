#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlInput.h"

namespace engine {

class Runtime;

// The device side of one run, picked once: in a window, SDL input with hot-plugged controllers,
// an SDL audio device (silent, with a warning, when none opens) and desktop vibration and links;
// headless, the same input state fed by nobody, silent audio and logged device requests. Without
// live input (a replay plays) the window's keyboard, mouse, touch and controllers are not listened to.
// Declare it before the Runtime so it outlives the runtime's objects.
class PlatformServices {
public:
    explicit PlatformServices(bool headless, bool liveInput = true);
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Adds the input and audio systems to the runtime's frame loop.
    void Attach(Runtime& runtime);

    bool headless() const { return headless_; }
    InputSystem& input() { return input_; }
    AudioSystem& audio() { return *audio_; }
    DeviceServices& device() { return *device_; }

private:
    bool headless_;
    InputSystem input_;
    std::unique_ptr<SdlInput> sdlInput_;
    std::unique_ptr<SdlAudioDevice> audioDevice_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<DeviceServices> device_;
};

}  // namespace engine
