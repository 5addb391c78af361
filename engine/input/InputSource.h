#pragma once

namespace engine {

class InputSystem;
struct Time;

// Something that plays the game besides the devices: a replay, a machine player. The input system
// asks each source at the start of every frame, before any game code runs, so what a source feeds
// takes effect exactly where a key pressed between two frames would.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Feeds this frame's input with InputSystem::Feed; `time` already counts the frame.
    virtual void Feed(InputSystem& input, const Time& time) = 0;
};

}  // namespace engine
