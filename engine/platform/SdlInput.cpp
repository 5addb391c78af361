/*
 * Translates SDL events into calls on the InputSystem's key state and pointers. Open subscribes
 * Handle to PlatformEvents, and from then on each dispatched event is mapped to the engine's own
 * key, button, axis or pointer number. Two maps carry state between events: open controllers by
 * SDL instance id, and touching fingers by pointer number. Close undoes both the subscription and
 * the controller subsystem, and may be called repeatedly.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so Key must keep each of these runs
// contiguous and in SDL's order: SDL_SCANCODE_C is A + 2 and becomes Key::A + 2. Unmapped scan
// codes give Key::Count, which Handle passes on unfiltered.
Key KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, so the offset from 1 cannot cover it.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_AC_BACK:
            return Key::AcBack;
        default:
            return Key::Count;
    }
}

Key KeyOf(const SDL_Keysym& sym) {
    // Phones report their back button by key code; the scan code may be unset.
    if (sym.sym == SDLK_AC_BACK) return Key::AcBack;
    return KeyOf(sym.scancode);
}

// Buttons without a counterpart give PadButton::Count, which Handle forwards like the rest.
PadButton ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::Count;
    }
}

PadAxis AxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return PadAxis::Count;
    }
}

// A touch's normalized window position onto the letterboxed virtual screen.
Vector2 TouchToVirtual(Uint32 windowId, float nx, float ny) {
    // SDL gives touch positions as fractions of the window, from 0 to 1.
    constexpr float VW = Window::VIRTUAL_WIDTH, VH = Window::VIRTUAL_HEIGHT;
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // With the window gone or without a size there is no letterbox to compute, so the fraction is
    // spread over the whole virtual screen.
    if (w <= 0 || h <= 0) return {nx * VW, ny * VH};
    // The smaller ratio fits the whole virtual screen in the window, and the space left over is
    // split evenly between two bars. In a window of virtual height but twice the virtual width,
    // scale is 1 and ox is VW / 2: a touch at nx 0.5 lands on VW / 2, and one at nx 0 on -VW / 2.
    // Touches on the bars thus fall outside the virtual screen and are not clamped.
    float scale = std::min(static_cast<float>(w) / VW, static_cast<float>(h) / VH);
    float ox = (static_cast<float>(w) - VW * scale) / 2, oy = (static_cast<float>(h) - VH * scale) / 2;
    return {(nx * static_cast<float>(w) - ox) / scale, (ny * static_cast<float>(h) - oy) / scale};
}

}  // namespace

// Only a reference is kept, so the InputSystem must outlive this object: the destructor's Close
// still reports disconnected pads to it.
SdlInput::SdlInput(InputSystem& input) : input_(input) {}

SdlInput::~SdlInput() {
    Close();
}

bool SdlInput::Open(std::string& error) {
    // Subscribing comes before the controller setup, so keyboard, mouse and touch work even when
    // this returns false. Each half is guarded separately, so a second Open retries only what has
    // not succeeded yet.
    if (!subscription_)
        subscription_ = PlatformEvents::Default().Subscribe([this](const SDL_Event& e) { Handle(e); });
    if (!controllerSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("no game controller support (") + SDL_GetError() + ")";
            return false;
        }
        controllerSubsystem_ = true;
        // Controllers already plugged in are announced by SDL as added devices on the next poll.
    }
    return true;
}

void SdlInput::Close() {
    // The listener captures this, so it has to be removed before the object goes away.
    if (subscription_) PlatformEvents::Default().Unsubscribe(subscription_);
    subscription_ = 0;
    for (auto& [id, controller] : controllers_) {
        // Each pad is reported as gone before its handle is closed, while the subsystem is still
        // running.
        input_.keys().PadDisconnected(id);
        SDL_GameControllerClose(controller);
    }
    controllers_.clear();
    // SDL counts subsystem starts, so this runs only when Open's own start succeeded.
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllerSubsystem_ = false;
}

int SdlInput::PointerFor(std::int64_t finger) {
    // A finger keeps its number for as long as it is in the map.
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The smallest free number, as a phone numbers its touches.
    int id = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number. With 0 and 2 in use, 0 is taken, 1
    // is free, and the break leaves before the increment, so id stays 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, p] : fingers_)
            if (p == id) taken = true;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void SdlInput::ControllerAdded(int deviceIndex) {
    // An added event carries a device index, valid only for opening, while the removed event and
    // the map use the instance id read below.
    if (!controllerSubsystem_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL can announce the same controller twice. Opening it again only raises SDL's reference
    // count, so this close drops the extra reference and leaves the stored handle open.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    // SDL may have no name for a controller and return null.
    input_.keys().PadConnected(id, name ? name : "game controller");
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::ControllerRemoved(int instanceId) {
    if (auto it = controllers_.find(instanceId); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        Log::Info("game controller disconnected");
    }
    // Outside the branch above, so the input state is told even when the controller was never
    // opened here.
    input_.keys().PadDisconnected(instanceId);
}

void SdlInput::Handle(const SDL_Event& e) {
    InputState& keys = input_.keys();
    PointerInput& pointers = input_.pointers();
    switch (e.type) {
        case SDL_KEYDOWN:
            keys.KeyDown(KeyOf(e.key.keysym), e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            keys.KeyUp(KeyOf(e.key.keysym));
            break;
        case SDL_TEXTINPUT:
            keys.TextTyped(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            pointers.MouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a pointer; touches arrive through the finger events
            // below, so their mouse copies are dropped here too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointers.MouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            pointers.MouseWheel({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            pointers.Press(PointerFor(e.tfinger.fingerId),
                           TouchToVirtual(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Motion counts only for a finger whose press was seen. Looking it up first also keeps
            // operator[] from inserting an unknown finger as pointer 0.
            if (fingers_.count(e.tfinger.fingerId))
                pointers.Move(fingers_[e.tfinger.fingerId],
                              TouchToVirtual(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // The number is copied out because erasing invalidates the iterator; once erased,
                // it is free for the next finger.
                int id = it->second;
                fingers_.erase(it);
                pointers.Release(id, TouchToVirtual(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            keys.PadButtonDown(e.cbutton.which, ButtonOf(e.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            keys.PadButtonUp(e.cbutton.which, ButtonOf(e.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis values run from -32768 to 32767, so full positive deflection gives
            // exactly 1 and full negative slightly less than -1.
            keys.PadAxisMoved(e.caxis.which, AxisOf(e.caxis.axis),
                              static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while the window is away would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keys.ReleaseAll();
                pointers.CancelAll();
                // Their pointers were just cancelled, so later motion or lifting of these fingers
                // must find no entry and be ignored.
                fingers_.clear();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // A finger still down at this point is forgotten, and its later events are ignored
            // until it presses again.
            fingers_.clear();
            input_.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input_.SetApplicationPaused(false);
            break;
        default:
            break;
    }
}

bool SdlInput::Rumble(float strength, int milliseconds) {
    // Clamping keeps the product within 16 bits: 0.75 gives 49151, and anything from 1 up gives
    // 65535.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    bool any = false;
    // Both motors of every open controller get the same level, and one success is enough for true.
    // A negative duration becomes 0, since the unsigned cast would otherwise turn it into a huge
    // one.
    for (auto& [id, controller] : controllers_)
        if (SDL_GameControllerRumble(controller, level, level,
                                     static_cast<Uint32>(std::max(milliseconds, 0))) == 0)
            any = true;
    return any;
}

}  // namespace engine
