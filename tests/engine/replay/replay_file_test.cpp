/*
 * Feeds replay text to ReplayFile::Parse and compares the result: settings, inputs, checks and end
 * frame for good text, the line and message of errors for bad text. Parse returns something that
 * tests false when it refuses and puts the reasons in the caller's vector; the refusing tests
 * reach it through Errors, which insists on the refusal. The accepting tests share HAND_WRITTEN,
 * whose line order fixes the indices and line numbers they expect. Writing is checked by parsing
 * the output of ToText again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"

using namespace engine;

namespace {

using Kind = InputEvent::Kind;

constexpr const char* HAND_WRITTEN = R"(rollick-replay 1
# written by hand: blank lines, comments, tabs and a Windows line end are all fine
build test-build
level 3
one-level

frame 1 press Right
frame 120	press Jump pad
frame 120 step 96 release Jump
frame 150 check ball=0a1b2c3d level=ffffffff
frame 300 tap 960 540
frame 301 down 10.5 20.25 finger 2
frame 302 move 11 21 finger 2
frame 303 up 12 22 finger 2
frame 304 cancel
frame 305 release Right
frame 306 key down K
frame 307 key up K
end 400
)";

// An EXPECT and not an ASSERT, because an ASSERT returns without a value and does not compile in a
// function with a result. If the text is accepted after all, the caller may get an empty vector,
// so it checks before indexing.
std::vector<ReplayError> Errors(const std::string& text) {
    std::vector<ReplayError> errors;
    EXPECT_FALSE(ReplayFile::Parse(text, errors)) << text;
    return errors;
}

TEST(ReplayFile, AHandWrittenReplayReadsAsTheInputsItNames) {
    std::vector<ReplayError> errors;
    std::string text = HAND_WRITTEN;
    text.insert(text.find("frame 1 press"), "\r\n");
    auto file = ReplayFile::Parse(text, errors);
    ASSERT_TRUE(file) << (errors.empty() ? "" : errors[0].ToString());
    ASSERT_EQ(file->settings.size(), 3u);
    EXPECT_EQ(file->Find("build")->value, "test-build");
    EXPECT_EQ(file->Find("level")->value, "3");
    EXPECT_EQ(file->Find("one-level")->value, "");
    EXPECT_EQ(file->Find("one-level")->line, 5);

    // A tap becomes a press and a release at one point on one frame. A pointer line that names no
    // finger means the mouse, and the step stays empty unless the line gives one. The trailing 0
    // is not compared by the loop below.
    const std::vector<ReplayInput> expected = {
        {1, std::nullopt, InputEvent::Pressed(Control::Right), 0},
        {120, std::nullopt, InputEvent::Pressed(Control::Jump, ControlDevice::Pad), 0},
        {120, 96, InputEvent::Released(Control::Jump), 0},
        {300, std::nullopt, InputEvent::Pointer(Kind::PointerDown, InputEvent::MOUSE, {960, 540}), 0},
        {300, std::nullopt, InputEvent::Pointer(Kind::PointerUp, InputEvent::MOUSE, {960, 540}), 0},
        {301, std::nullopt, InputEvent::Pointer(Kind::PointerDown, 2, {10.5f, 20.25f}), 0},
        {302, std::nullopt, InputEvent::Pointer(Kind::PointerMove, 2, {11, 21}), 0},
        {303, std::nullopt, InputEvent::Pointer(Kind::PointerUp, 2, {12, 22}), 0},
        {304, std::nullopt, InputEvent::Pointer(Kind::PointerCancel, InputEvent::MOUSE, {}), 0},
        {305, std::nullopt, InputEvent::Released(Control::Right), 0},
        {306, std::nullopt, InputEvent::KeyChange(Key::K, true), 0},
        {307, std::nullopt, InputEvent::KeyChange(Key::K, false), 0},
    };
    ASSERT_EQ(file->inputs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(file->inputs[i].frame, expected[i].frame) << i;
        EXPECT_EQ(file->inputs[i].step, expected[i].step) << i;
        EXPECT_EQ(file->inputs[i].event, expected[i].event) << i;
    }
    EXPECT_EQ(file->inputs[0].line, 8) << "lines are counted as written";
    ASSERT_EQ(file->checks.size(), 1u);
    EXPECT_EQ(file->checks[0].frame, 150);
    // Sums keep the order of the line and are read as hex into 32 bits: the leading zero of
    // 0a1b2c3d changes nothing, and ffffffff is the largest value that fits.
    EXPECT_EQ(file->checks[0].sums, (std::vector<std::pair<std::string, std::uint32_t>>{
                                        {"ball", 0x0a1b2c3du}, {"level", 0xffffffffu}}));
    EXPECT_EQ(file->end, 400);
    EXPECT_EQ(file->LastFrame(), 400);
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    std::vector<ReplayError> errors;
    auto file = ReplayFile::Parse(HAND_WRITTEN, errors);
    ASSERT_TRUE(file);
    // Positions that are no round decimal must come back to the same float.
    file->inputs[5].event.position = {1.0f / 3.0f, 1079.99f};
    // inputs[5] is the finger press of frame 301, since the tap takes 3 and 4. A float such as 1/3
    // can need nine significant digits to come back bit for bit; fewer would fail the comparison
    // below.
    const std::string text = file->ToText();
    auto again = ReplayFile::Parse(text, errors);
    ASSERT_TRUE(again) << text << (errors.empty() ? "" : errors[0].ToString());
    ASSERT_EQ(again->inputs.size(), file->inputs.size());
    for (std::size_t i = 0; i < file->inputs.size(); ++i) {
        EXPECT_EQ(again->inputs[i].frame, file->inputs[i].frame);
        EXPECT_EQ(again->inputs[i].step, file->inputs[i].step);
        EXPECT_EQ(again->inputs[i].event, file->inputs[i].event) << text;
    }
    EXPECT_EQ(again->checks[0].sums, file->checks[0].sums);
    EXPECT_EQ(again->end, file->end);
    // A second writing changes nothing more, so a replay can be loaded and saved repeatedly
    // without drifting.
    EXPECT_EQ(again->ToText(), text);
}

TEST(ReplayFile, MalformedLinesAreRefusedWithTheirLineAndReason) {
    struct Row {
        std::string lines;  // after the first line
        int line;
        std::string message;
    };
    // Several rows sit just past a limit: frame 0, finger 100, a sum of nine hex digits, a line of
    // 1001 characters. Case matters, so 'right', 'Ball' and 'Level' are refused. Steps may not go
    // back even on a later frame: step 8 on frame 11 fails after step 9 on frame 10.
    const std::vector<Row> rows = {
        {"frame", 2, "'frame' needs a frame number"},
        {"frame ten press Right", 2, "frame 'ten' is not a whole number from 1 to 1000000000"},
        {"frame 0 press Right", 2, "frame '0' is not a whole number from 1 to 1000000000"},
        {"frame 12.5 press Right", 2, "frame '12.5' is not a whole number from 1 to 1000000000"},
        {"frame 10", 2, "frame 10 needs an input: press, release, key, tap, down, move, up, cancel or check"},
        {"frame 10 hop", 2,
         "unknown input 'hop' (press, release, key, tap, down, move, up, cancel or check)"},
        {"frame 10 key Space", 2, "'key' needs down or up and a key name (key down Space)"},
        {"frame 10 key down Spcae", 2, "unknown key 'Spcae'"},
        {"frame 10 key up Space now", 2, "unexpected 'now' at the end of the line"},
        {"frame 10 press", 2, "'press' needs a control (Left, Right, Jump, Pause, Back)"},
        {"frame 10 press Rigth", 2, "unknown control 'Rigth' (Left, Right, Jump, Pause, Back)"},
        {"frame 10 release right", 2, "unknown control 'right' (Left, Right, Jump, Pause, Back)"},
        {"frame 10 press Right Left", 2, "unexpected 'Left' at the end of the line"},
        {"frame 10 press Right pad pad", 2, "unexpected 'pad' at the end of the line"},
        {"frame 10 tap 960", 2, "'tap' needs a position on the screen: x y"},
        {"frame 10 down 960 far", 2, "y 'far' is not a screen coordinate"},
        {"frame 10 move nan 5", 2, "x 'nan' is not a screen coordinate"},
        {"frame 10 up 1e9 5", 2, "x '1e9' is not a screen coordinate"},
        {"frame 10 tap 1 2 finger 100", 2, "finger '100' is not a number from 0 to 99"},
        {"frame 10 cancel finger", 2, "finger is not a number from 0 to 99"},
        {"frame 10 step -1 press Right", 2, "step '-1' is not a whole number of physics steps"},
        {"frame 10 step 9 press Right\nframe 11 step 8 press Jump", 3,
         "step 8 comes before step 9; steps never go back"},
        {"frame 20 press Right\nframe 10 release Right", 3,
         "frame 10 comes before frame 20 of line 2; frames never go back"},
        {"frame 10 check", 2, "a check needs at least one sum: name=hex"},
        {"frame 10 check ball", 2, "a sum is name=hex (up to 8 hex digits), not 'ball'"},
        {"frame 10 check ball=xyz", 2, "a sum is name=hex (up to 8 hex digits), not 'ball=xyz'"},
        {"frame 10 check ball=123456789", 2, "a sum is name=hex (up to 8 hex digits), not 'ball=123456789'"},
        {"frame 10 check Ball=1", 2, "a sum is name=hex (up to 8 hex digits), not 'Ball=1'"},
        {"frame 10 check ball=1\nframe 10 check ball=2", 3, "frame 10 is checked already (line 2)"},
        {"end", 2, "'end' needs the number of the last frame"},
        {"frame 30 press Right\nend 20", 3, "the replay ends at frame 20, before frame 30 of line 2"},
        {"end 20 30", 2, "unexpected '30' after the end frame"},
        {"end 20\nframe 20 press Right", 3, "nothing may follow the end of the replay (line 2)"},
        {"frame 1 press Right\nlevel 2", 3, "settings come before the first frame; 'level' comes after it"},
        {"Level 2", 2, "'Level' is neither a frame nor a setting name (lower-case letters, digits, '-')"},
        {std::string(1001, 'x'), 2, "the line is longer than 1000 characters"},
    };
    for (const Row& row : rows) {
        auto errors = Errors("rollick-replay 1\n" + row.lines + "\n");
        ASSERT_FALSE(errors.empty()) << row.lines;
        EXPECT_EQ(errors[0].line, row.line) << row.lines;
        EXPECT_EQ(errors[0].message, row.message) << row.lines;
    }
}

TEST(ReplayFile, OnlyAReplayOfAVersionThisGameReadsIsAccepted) {
    struct Row {
        std::string text;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"", "line 1: not a replay: a replay starts with 'rollick-replay 1'"},
        {"frame 1 press Right\n", "line 1: not a replay: a replay starts with 'rollick-replay 1'"},
        {"rollick-replay\n", "line 1: not a replay: a replay starts with 'rollick-replay 1'"},
        {"rollick-replay one\n", "line 1: not a replay: a replay starts with 'rollick-replay 1'"},
        {"rollick-replay 2\nframe 1 press Right\n",
         "line 1: replay format 2 is newer than this game reads (1)"},
    };
    for (const Row& row : rows) {
        auto errors = Errors(row.text);
        ASSERT_EQ(errors.size(), 1u) << row.text;
        EXPECT_EQ(errors[0].ToString(), row.error);
    }
}

TEST(ReplayFile, OneBadLineRefusesTheWholeReplayAndEveryBadLineIsNamed) {
    auto errors = Errors(
        "rollick-replay 1\nframe 1 press Right\nframe 2 press Jupm\nframe 3 release Right\n"
        "frame 4 tap 1\n");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[1].line, 5);
}

}  // namespace
