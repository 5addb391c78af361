#pragma once

#include <cstdint>
#include <map>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputSystem;

// Feeds SDL's keyboard, mouse, touch and game controller events into an InputSystem, and keeps the
// game controllers open as they are plugged in and out. Touch positions are mapped onto the
// letterboxed 1920x1080 virtual screen of the window they happened in.
class SdlInput {
public:
    explicit SdlInput(InputSystem& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's game controller subsystem and listens to PlatformEvents. Without it the
    // keyboard, mouse and touch still work when events are handed to Handle.
    bool Open(std::string& error);
    void Close();

    void Handle(const SDL_Event& event);

    // Rumbles every connected controller; false when none is connected or none can rumble.
    bool Rumble(float strength, int milliseconds);
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    int PointerFor(std::int64_t finger);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(int instanceId);

    InputSystem& input_;
    int subscription_ = 0;
    bool controllerSubsystem_ = false;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
    std::map<std::int64_t, int> fingers_;              // SDL finger id -> pointer id
};

}  // namespace engine
