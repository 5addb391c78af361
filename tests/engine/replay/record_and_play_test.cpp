/*
 * Records a scripted run of inputs as text, parses it and plays it back, checking that the game
 * sees the same controls in the same physics steps and frames. Rig joins an input system, a
 * runtime and a press-counting probe, and its ControlTrace component logs the held controls into a
 * vector that the test owns. Play feeds the script between frames and calls the recorder after
 * each one. On replay a ReplayPlayer feeds the parsed inputs instead, and its AfterFrame compares
 * the probe's sums with the recorded checks. Other tests cover what is left out of a recording and
 * how a divergence is reported.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/Checksum.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayProbe.h"

using namespace engine;

namespace {

using Kind = InputEvent::Kind;

// Writes down, in every physics step and every frame, which controls the game sees held: what a
// recording has to reproduce exactly.
class ControlTrace : public Component {
  public:
    // Both pointers are set by Rig after the component is added; Note uses them unchecked, so they
    // must be set before the first frame.
    InputSystem* input = nullptr;
    std::vector<std::string>* trace = nullptr;
    void FixedUpdate() override { Note("step"); }
    void Update() override { Note("frame"); }

  private:
    void Note(const char* when) {
        std::string held;
        // By keys or by a pad: the hints on screen show which.
        for (Control c : {Control::Left, Control::Right, Control::Jump})
            if (input->keys().IsHeld(c))
                held += std::string(ControlName(c)) + (input->keys().HeldByKeys(c) ? "(keys) " : "(pad) ");
        // The frame number and the kind of call are part of each line, so a control that arrives
        // one step late makes two traces differ even if it is held equally long.
        trace->push_back(std::to_string(runtime().time().frameCount) + " " + when + ": " + held);
    }
};

// A game of one number: the sum of the controls' presses, weighted, so every input shows.
class CountingProbe : public ReplayProbe {
  public:
    int presses = 0;
    std::vector<Sum> Sample() override {
        // The second sum is constant and so can never differ, which lets a test check that a
        // divergence report leaves out the sums that agree.
        return {{"presses", Checksum().Add(presses).value()}, {"fixed", 7}};
    }
    std::string Describe() override { return std::to_string(presses) + " presses"; }
};

// Ties one game to one trace. The vector must outlive the rig, as the component keeps a pointer to
// it, and the rig must stay where it is, since the listener captures its address.
class Rig {
  public:
    explicit Rig(std::vector<std::string>& trace) {
        runtime.AddSystem(input);
        auto& o = runtime.CreateObject("trace");
        auto& t = o.AddComponent<ControlTrace>();
        t.input = &input;
        t.trace = &trace;
        // A press adds 1 and a release adds 0.
        input.keys().AddControlListener([this](Control, bool down) { probe.presses += down; });
    }
    // The input system is taken out of the runtime before either is destroyed. As input is
    // declared before runtime, it also outlives the objects that point to it.
    ~Rig() { runtime.RemoveSystem(input); }
    // 1/30 s a frame: some frames run two physics steps, some one.
    void Frame() { runtime.Frame(1.0f / 30); }

    InputSystem input;
    Runtime runtime;
    CountingProbe probe;
};

// The scripted player: keys, a pad and the mouse, between frames, as the window delivers them.
void Play(Rig& rig, int frames, InputRecorder* recorder) {
    // The count starts at 1 so that an input given before rig.Frame() belongs to the frame of that
    // number.
    for (int frame = 1; frame <= frames; ++frame) {
        InputState& keys = rig.input.keys();
        PointerInput& pointers = rig.input.pointers();
        if (frame == 3) keys.KeyDown(Key::Right);
        if (frame == 5) keys.KeyDown(Key::D);  // a second key of a held control is no new input
        if (frame == 8) {
            // Right is held by two keys, so it is let go only when both are up; the two calls make
            // one recorded release.
            keys.KeyUp(Key::Right);
            keys.KeyUp(Key::D);
            keys.PadButtonDown(0, PadButton::A);
        }
        if (frame == 9) keys.PadButtonUp(0, PadButton::A);
        if (frame == 12) pointers.MouseButton(true, {100, 200});
        if (frame == 13) pointers.MouseMove({110, 205});
        if (frame == 14) pointers.MouseButton(false, {120, 210});
        // The stick pushed left presses Left, and its return to 0.1 at frame 19 releases it,
        // though it is not quite centred.
        if (frame == 16) keys.PadAxisMoved(0, PadAxis::LeftX, -0.9f);
        if (frame == 19) keys.PadAxisMoved(0, PadAxis::LeftX, 0.1f);
        rig.Frame();
        // The recorder is called after the frame, so that its checks sample the state which that
        // frame left behind.
        if (recorder) recorder->AfterFrame(rig.runtime.time());
    }
    if (recorder) recorder->Finish(rig.runtime.time());
}

TEST(Replay, ARecordedRunReplaysToTheSameStepByStepControls) {
    std::vector<std::string> live, replayed;
    std::ostringstream text;
    {
        Rig rig(live);
        InputRecorder recorder(rig.input, text, {{"level", "1"}}, &rig.probe);
        Play(rig, 90, &recorder);
        // Right pressed and released, Jump pressed and released, mouse down, moved and up, Left
        // pressed and released: nine. The second key for Right adds none.
        EXPECT_EQ(recorder.inputs(), 9) << text.str();
        // 90 frames of 1/30 s last 3 s, so checks fall at frames 30, 60 and 90; the one due at the
        // end coincides with the third.
        EXPECT_EQ(recorder.checks(), 3) << "once a second, and at the end" << text.str();
    }
    std::vector<ReplayError> errors;
    auto file = ReplayFile::Parse(text.str(), errors);
    ASSERT_TRUE(file) << text.str();
    EXPECT_EQ(file->Find("level")->value, "1");
    EXPECT_EQ(file->inputs.front().frame, 3) << "a key pressed before frame 3 took effect in it";
    EXPECT_EQ(file->inputs.front().event, InputEvent::Pressed(Control::Right));
    EXPECT_EQ(file->inputs.front().step, 3) << "after the physics steps of frames 1 (one) and 2 (two)";
    EXPECT_NE(text.str().find("frame 8 step 11 press Jump pad\n"), std::string::npos) << text.str();
    EXPECT_EQ(file->end, 90);
    {
        // A fresh rig without Play: its inputs come from the player alone.
        Rig rig(replayed);
        ReplayPlayer player(rig.input, *file, &rig.probe);
        for (int frame = 1; frame <= 90; ++frame) {
            rig.Frame();
            player.AfterFrame(rig.runtime.time());
        }
        player.Finish(90);
        EXPECT_FALSE(player.diverged()) << player.divergence();
        EXPECT_EQ(player.checksAgreed(), 3);
        // The mouse position is not in the trace, so it is compared apart, with the place of the
        // last mouse event at frame 14.
        EXPECT_EQ(rig.input.pointers().mousePosition(), (Vector2{120, 210}));
    }
    EXPECT_EQ(replayed, live);
}

TEST(Replay, OnlyInputFedFromOutsideIsRecorded) {
    std::vector<std::string> trace;
    Rig rig(trace);
    // What listeners do in answer to an input is the game's doing, and repeats itself on a replay.
    rig.input.pointers().SetListener([&](const PointerEvent& e) {
        // Releasing finger 0 makes the game press finger 7 from within the listener; that press
        // must not show up in the text.
        if (e.type == PointerEventType::Up) rig.input.pointers().Press(7, {1, 1});
    });
    rig.input.pointers().SetHitTest([&trace](Vector2) -> PointerTarget { return &trace; });
    std::ostringstream text;
    InputRecorder recorder(rig.input, text, {}, nullptr);
    rig.input.pointers().Press(0, {5, 5});
    rig.input.pointers().MouseMove({50, 50});  // the mouse hovering, not touching
    rig.Frame();
    rig.input.keys().KeyDown(Key::Left);
    rig.input.pointers().Release(0, {6, 6});
    rig.Frame();
    ControlMapping mapping = ControlMapping::Defaults();
    mapping.Clear(Control::Left);
    rig.input.keys().SetMapping(mapping);  // lets go of Left, but no one let go of a key
    rig.Frame();
    recorder.Finish(rig.runtime.time());
    // The whole text is compared, so an extra line fails too. Hovering, the listener's press and
    // the release caused by the new mapping are absent, and without a probe there are no check
    // lines.
    EXPECT_EQ(text.str(),
              "rollick-replay 1\n"
              "frame 1 step 0 down 5 5 finger 0\n"
              "frame 2 step 1 press Left\n"
              "frame 2 step 1 up 6 6 finger 0\n"
              "end 3\n");
}

// A machine player pressing at the start of a frame, as a player's key between two frames would.
class PressAtFrame : public InputSource {
  public:
    long long frame = 0;
    void Feed(InputSystem& input, const Time& time) override {
        if (time.frameCount == frame) input.Feed(InputEvent::Pressed(Control::Jump));
    }
};

TEST(Replay, ASourceFeedsWhereAKeyBetweenFramesWouldAndIsRecordedThere) {
    std::vector<std::string> keyed, sourced;
    {
        Rig rig(keyed);
        rig.Frame();
        rig.Frame();
        // Pressed after two frames, the key takes effect in frame 3, the frame for which the
        // source below is set. Both runs last five frames so that their traces can be compared
        // whole.
        rig.input.keys().KeyDown(Key::Space);
        for (int i = 0; i < 3; ++i) rig.Frame();
    }
    std::ostringstream text;
    {
        Rig rig(sourced);
        PressAtFrame source;
        source.frame = 3;
        rig.input.AddSource(source);
        InputRecorder recorder(rig.input, text, {}, nullptr);
        for (int i = 0; i < 5; ++i) rig.Frame();
        // The source is declared after the rig and so is destroyed first; it is taken off while
        // both still exist.
        rig.input.RemoveSource(source);
        recorder.Finish(rig.runtime.time());
    }
    EXPECT_EQ(sourced, keyed);
    EXPECT_NE(text.str().find("frame 3 step 3 press Jump\n"), std::string::npos) << text.str();
}

TEST(Replay, TheFirstCheckThatDiffersIsReportedWithWhatDiffers) {
    std::vector<std::string> trace;
    std::ostringstream text;
    {
        Rig rig(trace);
        InputRecorder recorder(rig.input, text, {}, &rig.probe);
        Play(rig, 120, &recorder);
    }
    std::vector<ReplayError> errors;
    auto file = ReplayFile::Parse(text.str(), errors);
    ASSERT_TRUE(file);
    // The jump pressed on the pad at frame 8 goes missing: the press count differs from then on.
    std::erase_if(file->inputs, [](const ReplayInput& in) {
        return in.event == InputEvent::Pressed(Control::Jump, ControlDevice::Pad);
    });
    Rig rig(trace);
    ReplayPlayer player(rig.input, *file, &rig.probe);
    int frames = 0;
    while (frames < 120 && !player.diverged()) {
        rig.Frame();
        player.AfterFrame(rig.runtime.time());
        ++frames;
    }
    ASSERT_TRUE(player.diverged());
    EXPECT_EQ(player.divergedAt(), 30) << "the first check after the change, one second in";
    EXPECT_EQ(frames, 30) << "nothing is played past the difference";
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the message.
    EXPECT_EQ(player.divergence().rfind("frame 30 (1.00 s of game time): presses differs (recorded ", 0), 0u)
        << player.divergence();
    EXPECT_EQ(player.divergence().find("fixed"), std::string::npos) << "only what differs is named";
    EXPECT_NE(player.divergence().find("now 2 presses"), std::string::npos) << player.divergence();
}

TEST(Replay, AReplayOnFramesOfAnotherLengthIsCaughtAtItsFirstInput) {
    std::vector<ReplayError> errors;
    // This rig runs five physics steps in its first three frames, so an input recorded at frame 4
    // after step 6 cannot fall in the same place.
    auto file = ReplayFile::Parse("rollick-replay 1\nframe 4 step 6 press Right\n", errors);
    ASSERT_TRUE(file);
    std::vector<std::string> trace;
    Rig rig(trace);
    ReplayPlayer player(rig.input, *file, &rig.probe);
    // AfterFrame is not called: the mismatch is found when the input is due to be fed, not by a
    // check.
    for (int i = 0; i < 5; ++i) rig.Frame();
    ASSERT_TRUE(player.diverged());
    EXPECT_EQ(player.divergedAt(), 4);
    EXPECT_NE(player.divergence().find("after physics step 6 when recorded, and comes after step 5 now"),
              std::string::npos)
        << player.divergence();
    EXPECT_FALSE(rig.input.keys().IsHeld(Control::Right)) << "an input out of place is not fed";
}

TEST(Replay, ARunThatEndsElsewhereThanItsRecordingWentItsOwnWay) {
    std::vector<ReplayError> errors;
    // The input names no step, which the parser accepts. No frame is run here, so Finish is tested
    // on the end frame alone.
    auto file = ReplayFile::Parse("rollick-replay 1\nframe 2 press Right\nend 50\n", errors);
    ASSERT_TRUE(file);
    std::vector<std::string> trace;
    Rig rig(trace);
    ReplayPlayer player(rig.input, *file, nullptr);
    player.Finish(50);
    EXPECT_FALSE(player.diverged());
    // The same player is finished again, 10 frames short of the recorded end, so the one
    // difference from the call that agreed is the frame number.
    player.Finish(40);
    ASSERT_TRUE(player.diverged());
    EXPECT_EQ(player.divergence(), "the run ended after frame 40, the recording after frame 50");
}

}  // namespace
