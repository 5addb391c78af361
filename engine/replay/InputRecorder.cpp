/*
 * Writes a replay to a stream while the game runs. The constructor writes the header and settings
 * and hooks a listener into the input system, which adds a line for each event; AfterFrame() adds
 * checks between them, and Finish() unhooks the listener before the closing lines.
 */
#include "engine/replay/InputRecorder.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/ReplayProbe.h"

namespace engine {

InputRecorder::InputRecorder(InputSystem& input, std::ostream& out, const Settings& settings,
                             ReplayProbe* probe)
    : input_(input), out_(out), probe_(probe) {
    out_ << ReplayFile::HeaderLine();
    for (const auto& [name, value] : settings) out_ << ReplayFile::SettingLine(name, value);
    out_.flush();
    input_.SetFeedListener([this](const InputEvent& event, long long frame, long long step) {
        out_ << ReplayFile::InputLine(frame, step, event);
        ++inputs_;
    });
}

InputRecorder::~InputRecorder() {
    // The listener holds `this`, so it must not stay behind when the recorder goes without
    // Finish().
    if (!finished_) input_.SetFeedListener(nullptr);
}

void InputRecorder::Check(long long frame) {
    // The parser refuses two checks of one frame, so a Finish() on a frame just checked must not
    // write another.
    if (!probe_ || frame == lastCheckFrame_) return;
    std::vector<std::pair<std::string, std::uint32_t>> sums;
    for (auto& sum : probe_->Sample()) sums.emplace_back(std::move(sum.name), sum.value);
    out_ << ReplayFile::CheckLine(frame, sums);
    out_.flush();
    lastCheckFrame_ = frame;
    ++checks_;
}

void InputRecorder::AfterFrame(const Time& time) {
    if (finished_) return;
    // Frame deltas are floats summed up: the frame that reaches a whole second may fall a hair short.
    const auto second = static_cast<long long>(std::floor(time.time + 1e-6));
    if (second <= lastSecond_) return;
    // A long frame that jumps from second 2 to second 5 gets one check, not three.
    lastSecond_ = second;
    Check(time.frameCount);
}

void InputRecorder::Finish(const Time& time) {
    if (finished_) return;
    finished_ = true;
    input_.SetFeedListener(nullptr);
    Check(time.frameCount);
    out_ << ReplayFile::EndLine(time.frameCount);
    out_.flush();
}

}  // namespace engine
