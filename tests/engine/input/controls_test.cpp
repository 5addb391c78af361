/*
 * Checks how raw input becomes game controls and pointer events, and how the platform services
 * behave without real devices. SDL events go through SdlInput::Handle into an InputSystem, whose
 * key state applies a ControlMapping and whose pointer side does hit testing; some tests skip SDL
 * and drive InputState directly. Presses and releases last one frame and are cleared by EndFrame
 * or by a Runtime frame, while held state stays until the input is let go. The mapping tests also
 * pin down the exact error texts for bad JSON.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ControlMapping.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SdlInput.h"

using namespace engine;

namespace {

TEST(Controls, KeyAutoRepeatIsNotANewPress) {
    InputSystem input;
    Runtime runtime;
    // Registering the input system is what makes Frame clear its one-frame presses.
    runtime.AddSystem(input);
    int presses = 0;
    // Adds one only for a Jump going down, so repeats that leaked through would push the count
    // above 1.
    input.keys().AddControlListener([&](Control c, bool down) { presses += c == Control::Jump && down; });

    input.keys().KeyDown(Key::Space);
    EXPECT_TRUE(input.keys().WasPressed(Control::Jump));
    runtime.Frame(1.0f / 60);  // the frame sees the press, then forgets it
    EXPECT_FALSE(input.keys().WasPressed(Control::Jump));
    // Neither kind of extra down may count: one is marked as a repeat, the other isn't and can be
    // recognised only because the key is already held.
    for (int i = 0; i < 5; ++i) {
        input.keys().KeyDown(Key::Space, /*repeat=*/true);  // the system's auto-repeat
        input.keys().KeyDown(Key::Space);                   // a stray second down
        EXPECT_FALSE(input.keys().WasPressed(Control::Jump));
        EXPECT_FALSE(input.keys().WasKeyPressed(Key::Space));
        EXPECT_TRUE(input.keys().IsHeld(Control::Jump));
        runtime.Frame(1.0f / 60);
    }
    input.keys().KeyUp(Key::Space);
    EXPECT_TRUE(input.keys().WasReleased(Control::Jump));
    EXPECT_EQ(presses, 1);
}

TEST(Controls, AutoRepeatFromSdlEventsIsNotANewPress) {
    InputSystem input;
    SdlInput sdl(input);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    sdl.Handle(e);
    // Forgets the first press, so the WasPressed check below can only be about the repeated event.
    input.keys().EndFrame();
    e.key.repeat = 1;
    sdl.Handle(e);
    EXPECT_TRUE(input.keys().IsHeld(Control::Right));
    EXPECT_FALSE(input.keys().WasPressed(Control::Right));
    // The event is reused with its scancode unchanged, so this releases the same Right key.
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    sdl.Handle(e);
    EXPECT_FALSE(input.keys().IsHeld(Control::Right));
}

// Each row activates a single binding and then looks at every control, so a binding that is
// missing and one that also triggers something else both fail.
TEST(Controls, DefaultMappingCoversKeyboardPadAndBackKeys) {
    struct Case {
        InputBinding binding;
        Control control;
    };
    const Case cases[] = {
        {InputBinding::Of(Key::Left), Control::Left},
        {InputBinding::Of(Key::A), Control::Left},
        {InputBinding::Of(Key::Right), Control::Right},
        {InputBinding::Of(Key::D), Control::Right},
        {InputBinding::Of(Key::Space), Control::Jump},
        {InputBinding::Of(Key::Up), Control::Jump},
        {InputBinding::Of(Key::P), Control::Pause},
        {InputBinding::Of(Key::Escape), Control::Back},
        {InputBinding::Of(Key::AcBack), Control::Back},
        {InputBinding::Of(PadButton::DpadLeft), Control::Left},
        {InputBinding::Of(PadButton::A), Control::Jump},
        {InputBinding::Of(PadButton::Start), Control::Pause},
        {InputBinding::Of(PadButton::B), Control::Back},
        {InputBinding::Of(PadAxis::LeftX, 1), Control::Right},
    };
    for (auto& c : cases) {
        // A new state for each row, with the default mapping and nothing held from the row before.
        InputState s;
        // The binding stores its code as a plain number, and the kind decides which enum it has to
        // be cast back to.
        switch (c.binding.kind) {
            case InputBinding::Kind::Key:
                s.KeyDown(static_cast<Key>(c.binding.code));
                break;
            case InputBinding::Kind::PadButton:
                s.PadButtonDown(0, static_cast<PadButton>(c.binding.code));
                break;
            case InputBinding::Kind::PadAxis:
                // Pushes the stick well past the point where it counts as held, in the direction
                // of the binding: sign 1 gives 0.8, which is Right.
                s.PadAxisMoved(0, static_cast<PadAxis>(c.binding.code), 0.8f * c.binding.sign);
                break;
        }
        // Count is the end marker of the enum, not a control, so the loop stops before it.
        for (int i = 0; i < static_cast<int>(Control::Count); ++i)
            EXPECT_EQ(s.IsHeld(static_cast<Control>(i)), static_cast<Control>(i) == c.control)
                << c.binding.ToString() << " -> " << ControlName(static_cast<Control>(i));
    }
}

// A control listed in the JSON has its bindings replaced, not extended, so Space stops jumping.
// Controls that aren't listed keep what they had.
TEST(Controls, MappingIsConfigurable) {
    ControlMapping mapping = ControlMapping::Defaults();
    std::string error;
    ASSERT_TRUE(
        mapping.ApplyJson(nlohmann::json::parse(R"({"Jump": ["Key:K", "Pad:Y"], "Left": ["Key:J"]})"), error))
        << error;
    InputState s;
    s.SetMapping(mapping);
    s.KeyDown(Key::Space);
    EXPECT_FALSE(s.IsHeld(Control::Jump)) << "Space no longer jumps";
    s.KeyDown(Key::K);
    EXPECT_TRUE(s.IsHeld(Control::Jump));
    s.KeyDown(Key::J);
    EXPECT_EQ(s.Horizontal(), -1);
    s.KeyDown(Key::Right);  // Right keeps its defaults
    // Left through J and Right are both held now, and the two directions cancel out.
    EXPECT_EQ(s.Horizontal(), 0);
    EXPECT_EQ(mapping.ToJson()["Jump"], nlohmann::json::parse(R"(["Key:K", "Pad:Y"])"));

    EXPECT_FALSE(mapping.ApplyJson(nlohmann::json::parse(R"({"Fly": ["Key:F"]})"), error));
    EXPECT_NE(error.find("Fly"), std::string::npos);
    EXPECT_FALSE(mapping.ApplyJson(nlohmann::json::parse(R"({"Jump": ["Key:Nope"]})"), error));
    // Two is the number of bindings from the first, successful call: K and Y.
    EXPECT_TRUE(mapping.Bindings(Control::Jump).size() == 2) << "a failed mapping changes nothing";
}

// The messages are compared in full, so any rewording has to be made here as well. The number in
// brackets counts from zero: in ["Key:K", 3] the bad entry is Jump[1].
TEST(Controls, AMappingOfTheWrongShapeNamesTheControlAndTheBinding) {
    struct Row {
        const char* json;
        const char* error;
    };
    const std::vector<Row> rows = {
        {R"([])", "a control mapping must be an object of control names, got an array"},
        {R"({"Fly": ["Key:F"]})", "field 'Fly': unknown control"},
        {R"({"Jump": "Key:K"})", "field 'Jump': expected an array of bindings, got a string"},
        {R"({"Jump": ["Key:K", 3]})",
         "Jump[1]: cannot read binding an integer (expected \"Key:Name\", \"Pad:Name\", \"Axis:Name+\" or \"Axis:Name-\")"},
        {R"({"Left": [{"key": "A"}]})",
         "Left[0]: cannot read binding an object (expected \"Key:Name\", \"Pad:Name\", \"Axis:Name+\" or \"Axis:Name-\")"},
        {R"({"Left": ["Key:Nope"]})",
         "Left[0]: cannot read binding \"Key:Nope\" (expected \"Key:Name\", \"Pad:Name\", \"Axis:Name+\" or \"Axis:Name-\")"},
    };
    for (const Row& row : rows) {
        ControlMapping mapping = ControlMapping::Defaults();
        std::string error;
        EXPECT_FALSE(mapping.ApplyJson(nlohmann::json::parse(row.json), error)) << row.json;
        EXPECT_EQ(error, row.error);
        // Also covers the row whose first binding is valid: that binding must not be kept when a
        // later one fails.
        EXPECT_EQ(mapping.ToJson(), ControlMapping::Defaults().ToJson()) << "a failed mapping changes nothing";
    }
}

// A control goes down with its first binding and up with its last. Letting go of the key while the
// pad button is held causes no release, so the whole sequence gives one press and one release.
TEST(Controls, TwoBindingsOfOneControlMakeOnePress) {
    InputState s;
    int presses = 0, releases = 0;
    s.AddControlListener([&](Control c, bool down) {
        if (c != Control::Left) return;
        (down ? presses : releases)++;
    });
    s.KeyDown(Key::Left);
    s.PadButtonDown(3, PadButton::DpadLeft);
    s.KeyUp(Key::Left);
    EXPECT_TRUE(s.IsHeld(Control::Left));
    s.PadButtonUp(3, PadButton::DpadLeft);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

// A push to -0.45 isn't enough to start a hold and -0.6 is, but once held, the control stays held
// at -0.4. The point of release lies closer to the centre than the point of press, so a stick
// resting near the threshold doesn't flicker.
TEST(Controls, StickHasHysteresisAndUnpluggingReleases) {
    InputState s;
    s.PadConnected(4, "pad");
    s.PadAxisMoved(4, PadAxis::LeftX, -0.45f);
    EXPECT_FALSE(s.IsHeld(Control::Left));
    s.PadAxisMoved(4, PadAxis::LeftX, -0.6f);
    EXPECT_TRUE(s.IsHeld(Control::Left));
    s.PadAxisMoved(4, PadAxis::LeftX, -0.4f);
    EXPECT_TRUE(s.IsHeld(Control::Left)) << "no chatter around the threshold";
    s.PadButtonDown(4, PadButton::A);
    // No button-up or return to centre arrives for a pad that is gone, so disconnecting has to
    // release both the stick and the button.
    s.PadDisconnected(4);
    EXPECT_FALSE(s.IsHeld(Control::Left));
    EXPECT_FALSE(s.IsHeld(Control::Jump));
    EXPECT_FALSE(s.AnyPadConnected());
}

TEST(Controls, SdlControllerAndBackKeyEvents) {
    InputSystem input;
    SdlInput sdl(input);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 7;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    sdl.Handle(e);
    EXPECT_TRUE(input.keys().WasPressed(Control::Jump));
    // SDL_Event is a union, so it is cleared before being used as another event type; otherwise
    // leftover bytes would be read as the new fields.
    e = {};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 7;
    sdl.Handle(e);
    EXPECT_FALSE(input.keys().IsHeld(Control::Jump)) << "a pad pulled out mid-press lets go";

    input.keys().EndFrame();
    e = {};
    e.type = SDL_KEYDOWN;
    // Only the key symbol is set here and the scancode stays unknown, so the handler has to
    // recognise this key by its symbol.
    e.key.keysym.sym = SDLK_AC_BACK;  // the phone's back button
    sdl.Handle(e);
    EXPECT_TRUE(input.keys().BackPressed());
    input.keys().EndFrame();
    // A second key for the same control. Back is already held, so this gives no new press.
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    sdl.Handle(e);
    EXPECT_FALSE(input.keys().BackPressed()) << "the back button is still held";
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
    sdl.Handle(e);
    // Both keys have to be up and the frame ended before Escape alone can count as a new press.
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    sdl.Handle(e);
    input.keys().EndFrame();
    e.type = SDL_KEYDOWN;
    sdl.Handle(e);
    EXPECT_TRUE(input.keys().BackPressed()) << "Escape is the back key";
}

// One tap and one mouse press travel through the event hub, and the log records the pointer, the
// event type and the x position of everything that comes out.
TEST(Controls, SdlTouchAndMouseBecomePointers) {
    InputSystem input;
    SdlInput sdl(input);
    std::vector<std::string> log;
    int target = 1;
    // Only the address of target matters, as the identity of what was hit. The left part, below
    // 960, contains it; the rest contains nothing.
    input.pointers().SetHitTest([&](Vector2 p) -> PointerTarget { return p.x < 960 ? &target : nullptr; });
    input.pointers().SetListener([&](const PointerEvent& e) {
        log.push_back(std::to_string(e.pointerId) + ":" + std::to_string(static_cast<int>(e.type)) + "@" +
                      std::to_string(static_cast<int>(e.position.x)));
    });
    // Events arrive through the platform hub, as the window forwards them.
    int sub = PlatformEvents::Default().Subscribe([&](const SDL_Event& ev) { sdl.Handle(ev); });
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // The log shows this finger as pointer 0, so SDL's ids are not passed on as they are.
    e.tfinger.fingerId = 12345;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    PlatformEvents::Default().Dispatch(e);
    // The position is unchanged, so lifting the finger on the same target gives up, click and
    // exit.
    e.type = SDL_FINGERUP;
    PlatformEvents::Default().Dispatch(e);
    e = {};
    e.type = SDL_MOUSEMOTION;  // hover: nothing
    e.motion.x = 100;
    PlatformEvents::Default().Dispatch(e);
    // The mouse appears as pointer -1, and its x of 100 arrives unscaled, unlike the finger's
    // fraction of the width.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    PlatformEvents::Default().Dispatch(e);
    // The button-up carrying this id is dropped, so the log ends with the mouse still down: no up,
    // click or exit follows.
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch is ignored
    e.type = SDL_MOUSEBUTTONUP;
    PlatformEvents::Default().Dispatch(e);
    PlatformEvents::Default().Unsubscribe(sub);
    // Finger 0 at a quarter of the width is x 480; enter=0, down=2, up=3, click=4, exit=1.
    EXPECT_EQ(log, (std::vector<std::string>{"0:0@480", "0:2@480", "0:3@480", "0:4@480", "0:1@480",
                                             "-1:0@100", "-1:2@100"}));
}

TEST(Platform, HeadlessVibrationAndWebAddressesAreLogged) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so the previous one is put back before any check that
    // could leave the test early.
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    HeadlessDeviceServices device;
    device.Vibrate();
    EXPECT_TRUE(device.OpenUrl("https://example.org/rollick"));
    Log::SetSink(previous);
    EXPECT_EQ(device.vibrations(), 1);
    EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://example.org/rollick"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("vibrate"), std::string::npos);
    EXPECT_NE(lines[1].find("https://example.org/rollick"), std::string::npos);
}

// The sink is installed before the input objects are built, so the count of one also shows that
// building them logs nothing.
TEST(Platform, DesktopVibrationWithoutAControllerIsALogLine) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    InputSystem input;
    SdlInput sdl(input);
    DesktopDeviceServices device(&sdl);
    device.Vibrate(100);
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no game controller"), std::string::npos);
}

// Attach registers the platform's own input and audio systems with the runtime, which the pointer
// comparisons confirm. That is also why a runtime frame clears the Escape press.
TEST(Platform, HeadlessServicesRunTheFrameLoopSilently) {
    PlatformServices platform(/*headless=*/true);
    Runtime runtime;
    platform.Attach(runtime);
    EXPECT_TRUE(platform.audio().silent());
    platform.input().keys().KeyDown(Key::Escape);
    EXPECT_TRUE(platform.input().keys().BackPressed());
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(platform.input().keys().BackPressed()) << "the press belonged to the frame that ran";
    EXPECT_EQ(runtime.FindSystem<InputSystem>(), &platform.input());
    EXPECT_EQ(runtime.FindSystem<AudioSystem>(), &platform.audio());
}

}  // namespace
