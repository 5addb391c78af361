#pragma once

#include <functional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerInput.h"

namespace engine {

class InputSource;

// The input step of the frame loop. Platform events (or a test) feed `keys()` and `pointers()`
// between frames; at the start of a frame the input sources feed theirs, pressed pointers are
// hit-tested again, and at the end the frame's presses and releases are forgotten.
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

    // Applies one input the way its device would: controls are held or let go, the mouse goes
    // through the mouse's calls and fingers through the touch ones.
    void Feed(const InputEvent& event);

    // Sources are asked in the order they were added; one must be removed before it goes.
    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);

    // Told of every input fed (by a device, a source or a test), stamped with the frame it takes
    // effect in and the number of physics steps run before it. Input fed between frames takes effect
    // in the next one; it is told at the start of that frame, after the sources have fed theirs.
    using FeedListener = std::function<void(const InputEvent&, long long frame, long long step)>;
    void SetFeedListener(FeedListener listener);

    void BeginFrame(Runtime& runtime) override;
    void EndFrame(Runtime&) override { keys_.EndFrame(); }

private:
    void Fed(const InputEvent& event);

    InputState keys_;
    PointerInput pointers_;
    bool paused_ = false;
    std::vector<std::pair<int, PauseListener>> pauseListeners_;
    int nextListener_ = 0;
    std::vector<InputSource*> sources_;
    FeedListener feedListener_;
    std::vector<InputEvent> unstamped_;
};

}  // namespace engine
