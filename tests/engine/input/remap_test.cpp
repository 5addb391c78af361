/*
 * Drives key and pad remapping from a raw input event to the changed mapping. A capture is armed
 * with Begin for one control, device and binding index, and the next fitting press fed to the same
 * InputState ends it and runs the callback before that input call returns. The mapping lives in
 * the InputState, so the tests read it back there and then press again to see which control is
 * driven. Rebinding is also checked on a bare ControlMapping, and once through an InputSystem
 * stepped by a Runtime, where the order of fed events matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/ControlMapping.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RemapCapture.h"

namespace engine {
namespace {

using B = InputBinding;

TEST(RemapCapture, AKeyOfAnotherControlIsSwappedNeverDoubled) {
    InputState input;
    RemapCapture capture(input);
    std::optional<RemapCapture::Result> result;
    // Jump's first key is Space; Left arrow is Left's first key.
    capture.Begin(Control::Jump, ControlDevice::Keys, 0, [&](const RemapCapture::Result& r) { result = r; });
    ASSERT_TRUE(capture.waiting());
    input.KeyDown(Key::Left);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, RemapCapture::Outcome::Bound);
    // The arrow was Left's, so the two places trade: Jump's index 0 gets the arrow and Left's
    // index 0 gets Space. The result reports both halves, the control that gave up the key and the
    // binding that was pushed out.
    EXPECT_EQ(result->rebound.swappedWith, Control::Left);
    EXPECT_EQ(result->rebound.replaced, B::Of(Key::Space));
    EXPECT_FALSE(capture.waiting());

    const ControlMapping& m = input.mapping();
    EXPECT_EQ(m.Bindings(Control::Jump)[0], B::Of(Key::Left));
    EXPECT_EQ(m.Bindings(Control::Left)[0], B::Of(Key::Space)) << "Left takes Space in the arrow's place";
    EXPECT_EQ(m.ControlOf(B::Of(Key::Left)), Control::Jump);
    // ControlOf gives one owner per binding. If a binding stood in the lists of two controls, at
    // least one of them would not be that owner and would fail here.
    for (std::size_t c = 0; c < static_cast<std::size_t>(Control::Count); ++c)
        for (const B& b : m.Bindings(static_cast<Control>(c)))
            if (static_cast<Control>(c) != m.ControlOf(b)) ADD_FAILURE() << b.ToString() << " is bound twice";

    EXPECT_FALSE(input.IsHeld(Control::Left)) << "the captured press drives nothing";
    EXPECT_FALSE(input.WasKeyPressed(Key::Left)) << "nor is it a key press for the menus";
    EXPECT_FALSE(input.IsHeld(Control::Jump)) << "not even the control it was just bound to";
    // The arrow is still down from the capture. It has to be released and the frame ended so that
    // the next KeyDown is a fresh press under the new mapping.
    input.KeyUp(Key::Left);
    input.EndFrame();
    input.KeyDown(Key::Left);
    EXPECT_TRUE(input.WasPressed(Control::Jump));
    EXPECT_FALSE(input.IsHeld(Control::Left));
    input.KeyDown(Key::Space);
    EXPECT_TRUE(input.IsHeld(Control::Left));
}

TEST(RemapCapture, EscapeOrThePadsBCancelsAndLeavesTheMappingAsItWas) {
    struct Case {
        ControlDevice device;
        bool pad;
    };
    for (Case c : {Case{ControlDevice::Keys, false}, Case{ControlDevice::Pad, true}}) {
        SCOPED_TRACE(c.pad ? "pad" : "keys");
        InputState input;
        // This has to be a copy taken before Begin. A reference would follow the live mapping, and
        // the comparison after the cancel could not fail.
        const ControlMapping before = input.mapping();
        RemapCapture capture(input);
        std::optional<RemapCapture::Result> result;
        capture.Begin(Control::Right, c.device, 0, [&](const RemapCapture::Result& r) { result = r; });
        if (c.pad)
            input.PadButtonDown(0, PadButton::B);
        else
            input.KeyDown(Key::Escape);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, RemapCapture::Outcome::Cancelled);
        EXPECT_FALSE(capture.waiting());
        EXPECT_EQ(input.mapping(), before);
        EXPECT_FALSE(input.WasPressed(Control::Back)) << "the cancelling press does not also go back";
        // After the capture, presses drive controls again.
        input.KeyDown(Key::D);
        // D is Right's second default key, so this also shows that the control named in Begin kept
        // its list.
        EXPECT_TRUE(input.IsHeld(Control::Right));
    }
}

TEST(RemapCapture, APadCaptureTakesOnlyPadInputAndF11StaysTheWindows) {
    InputState input;
    RemapCapture capture(input);
    std::optional<RemapCapture::Result> result;
    // The index counts only bindings of the chosen device. A is the fourth entry in Jump's whole
    // list but index 0 among its pad bindings, so it is the one replaced.
    capture.Begin(Control::Jump, ControlDevice::Pad, 0, [&](const RemapCapture::Result& r) { result = r; });
    input.KeyDown(Key::K);
    input.KeyDown(Key::F11);
    EXPECT_FALSE(result) << "keys do not end a pad capture";
    // A deflection of 0.9 is captured as the positive direction of the axis, hence the 1 in the
    // binding below. The two directions are separate bindings, as LeftX -1 for Left and LeftX 1
    // for Right show.
    input.PadAxisMoved(0, PadAxis::RightY, 0.9f);
    ASSERT_TRUE(result);
    EXPECT_EQ(input.mapping().ControlOf(B::Of(PadAxis::RightY, 1)), Control::Jump);
    // Jump's first pad binding was A; it is now the stick, and A drives nothing.
    EXPECT_EQ(input.mapping().ControlOf(B::Of(PadButton::A)), std::nullopt);
    EXPECT_FALSE(input.IsHeld(Control::Jump)) << "the stick still held from the capture drives nothing";
    // The stick returns to 0 first, so the second 0.9 is a new deflection and not the one the
    // capture took.
    input.PadAxisMoved(0, PadAxis::RightY, 0);
    input.PadAxisMoved(0, PadAxis::RightY, 0.9f);
    EXPECT_TRUE(input.IsHeld(Control::Jump));
}

TEST(ControlMapping, RebindCases) {
    struct Case {
        const char* name;
        Control control;
        std::size_t index;
        B binding;
        std::vector<B> expectControl;
        // A second control whose list is compared too: either the one that loses the binding or a
        // bystander that must stay as it was.
        Control other;
        std::vector<B> expectOther;
    };
    const Case cases[] = {
        {"a free key replaces the place",
         Control::Pause,
         0,
         B::Of(Key::K),
         {B::Of(Key::K), B::Of(PadButton::Start)},
         Control::Jump,
         {B::Of(Key::Space), B::Of(Key::Up), B::Of(Key::W), B::Of(PadButton::A)}},
        {"added past the end, the other control loses it",
         Control::Pause,
         9,
         B::Of(Key::W),
         {B::Of(Key::P), B::Of(PadButton::Start), B::Of(Key::W)},
         Control::Jump,
         {B::Of(Key::Space), B::Of(Key::Up), B::Of(PadButton::A)}},
        {"a key of the same control swaps places",
         Control::Jump,
         0,
         B::Of(Key::W),
         {B::Of(Key::W), B::Of(Key::Up), B::Of(Key::Space), B::Of(PadButton::A)},
         Control::Left,
         {B::Of(Key::Left), B::Of(Key::A), B::Of(PadButton::DpadLeft), B::Of(PadAxis::LeftX, -1)}},
        {"the same key in its place changes nothing",
         Control::Jump,
         0,
         B::Of(Key::Space),
         {B::Of(Key::Space), B::Of(Key::Up), B::Of(Key::W), B::Of(PadButton::A)},
         Control::Right,
         {B::Of(Key::Right), B::Of(Key::D), B::Of(PadButton::DpadRight), B::Of(PadAxis::LeftX, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh defaults. W is moved by two of the cases, so a shared
        // mapping would make the later one depend on the earlier.
        ControlMapping m = ControlMapping::Defaults();
        // For the swap within one control, Jump starts as Space, Up, W, A. W is found at index 2
        // and asked for at index 0, so Space moves to index 2, giving W, Up, Space, A. An index
        // past the end, such as 9 for Pause, appends instead.
        m.Rebind(c.control, c.index, c.binding);
        EXPECT_EQ(m.Bindings(c.control), c.expectControl);
        EXPECT_EQ(m.Bindings(c.other), c.expectOther);
    }
}

TEST(RemapCapture, ARecordingKeepsTheCapturedKeyAsAKeyAndWhatFollowsAsControls) {
    Runtime runtime;
    InputSystem input;
    runtime.AddSystem(input);
    std::vector<InputEvent> fed;
    input.SetFeedListener([&](const InputEvent& e, long long, long long) { fed.push_back(e); });
    RemapCapture capture(input.keys());
    // No callback is needed here, since the outcome is read from the fed events.
    capture.Begin(Control::Jump, ControlDevice::Keys, 0, nullptr);
    input.keys().KeyDown(Key::K);
    input.keys().KeyUp(Key::K);
    runtime.Frame(0.02f);
    input.keys().KeyDown(Key::K);
    runtime.Frame(0.02f);
    // K's release is fed as a key change as well, because its press belonged to the capture. The
    // second press of K arrives as Jump, and no release follows it because K is still down.
    const std::vector<InputEvent> expected = {InputEvent::KeyChange(Key::K, true),
                                              InputEvent::KeyChange(Key::K, false),
                                              InputEvent::Pressed(Control::Jump)};
    EXPECT_EQ(fed, expected) << "a replay feeds the key to the capture again, then presses Jump";
    // The input system is declared after the runtime and so is destroyed first. It is taken out
    // here so the runtime does not outlive a system it still has registered.
    runtime.RemoveSystem(input);
}

}  // namespace
}  // namespace engine
