#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"

namespace engine {

class InputSystem;
class UiEventSystem;

// Hands the player's pointers, typing and editing keys to the widget layer. Presses, moves and
// releases come from the input layer (mouse and fingers alike); the mouse's hover, which the input
// layer does not report, is sampled once a frame. Without live keys (a replay plays) the window's
// typing and editing keys are not handed on.
class UiInputBridge : public FrameSystem {
public:
    UiInputBridge(InputSystem& input, UiEventSystem& ui, bool liveKeys = true);
    ~UiInputBridge() override;
    UiInputBridge(const UiInputBridge&) = delete;
    UiInputBridge& operator=(const UiInputBridge&) = delete;

    void BeginFrame(Runtime&) override;

private:
    InputSystem& input_;
    UiEventSystem& ui_;
    int subscription_ = -1;
    Vector2 lastMouse_{-1, -1};
};

}  // namespace engine
