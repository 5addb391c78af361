/*
 * Turns pointer events from the input layer and key events from SDL into calls on the widget
 * layer. The constructor installs a hit test and a listener on the input's pointers and may add a
 * PlatformEvents subscription. The destructor takes them out again, because the listener and the
 * subscription capture this object. BeginFrame adds hover by comparing the mouse with the position
 * it last saw.
 */
#include "engine/platform/UiInputBridge.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {
// The widget layer does its own hit testing, so the input layer only needs to see a press land
// somewhere to report it.
const int WHOLE_SCREEN = 0;
}  // namespace

UiInputBridge::UiInputBridge(InputSystem& input, UiEventSystem& ui, bool liveKeys) : input_(input), ui_(ui) {
    PointerInput& pointers = input_.pointers();
    pointers.SetHitTest([](Vector2) -> PointerTarget { return &WHOLE_SCREEN; });
    pointers.SetListener([this](const PointerEvent& e) {
        bool touch = e.pointerId != PointerInput::MOUSE_ID;
        switch (e.type) {
            case PointerEventType::Down:
                ui_.PointerDown(e.pointerId, e.position, touch);
                break;
            case PointerEventType::Move:
                ui_.PointerMoved(e.pointerId, e.position, touch);
                break;
            case PointerEventType::Up:
                ui_.PointerUp(e.pointerId, e.position, touch);
                break;
            default:
                break;
        }
    });
    if (!liveKeys) return;
    subscription_ = PlatformEvents::Default().Subscribe([this](const SDL_Event& e) {
        if (e.type == SDL_TEXTINPUT) {
            ui_.TextInput(e.text.text);
        } else if (e.type == SDL_KEYDOWN) {
            // Key repeats are not filtered out, so holding Backspace keeps sending it.
            if (e.key.keysym.sym == SDLK_BACKSPACE) ui_.KeyDown(UiKey::Backspace);
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) ui_.KeyDown(UiKey::Enter);
        }
    });
}

UiInputBridge::~UiInputBridge() {
    // Still -1 when the constructor returned early without live keys, so there is nothing to
    // unsubscribe.
    if (subscription_ >= 0) PlatformEvents::Default().Unsubscribe(subscription_);
    input_.pointers().SetListener(nullptr);
    input_.pointers().SetHitTest(nullptr);
}

void UiInputBridge::BeginFrame(Runtime&) {
    Vector2 mouse = input_.pointers().mousePosition();
    if (mouse.x == lastMouse_.x && mouse.y == lastMouse_.y) return;
    // Stored even while the button is held, so a release is not followed by a hover move to a
    // place already reported.
    lastMouse_ = mouse;
    // While the button is held the input layer already reports moves.
    if (!input_.pointers().Find(PointerInput::MOUSE_ID)) ui_.PointerMoved(PointerInput::MOUSE_ID, mouse, false);
}

}  // namespace engine
