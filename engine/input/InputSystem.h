#pragma once

#include <functional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerInput.h"

namespace engine {

// The input step of the frame loop. Platform events (or a test) feed `keys()` and `pointers()`
// between frames; at the start of a frame pressed pointers are hit-tested again, and at the end
// the frame's presses and releases are forgotten.
class InputSystem : public FrameSystem {
public:
    InputState& keys() { return keys_; }
    const InputState& keys() const { return keys_; }
    PointerInput& pointers() { return pointers_; }

    // The application went to the background (true) or came back: everything held lets go, so
    // no button stays selected; listeners are told either way.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    using PauseListener = std::function<void(bool paused)>;
    int AddPauseListener(PauseListener listener);
    void RemovePauseListener(int id);

    void BeginFrame(Runtime&) override { pointers_.Refresh(); }
    void EndFrame(Runtime&) override { keys_.EndFrame(); }

private:
    InputState keys_;
    PointerInput pointers_;
    bool paused_ = false;
    std::vector<std::pair<int, PauseListener>> pauseListeners_;
    int nextListener_ = 0;
};

}  // namespace engine
