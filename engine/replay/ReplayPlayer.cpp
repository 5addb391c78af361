/*
 * Feeds a recorded run's inputs into the input system frame by frame and compares the run's state
 * with the sums in the recording. Feed and AfterFrame walk the inputs and the checks with one
 * forward-moving index each, so frames must be passed in rising order. Feed, AfterFrame and Finish
 * can each record a difference; once diverged() holds, all three return at once, so the first
 * report is the one kept.
 */
#include "engine/replay/ReplayPlayer.h"

#include <cstdio>
#include <map>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/ReplayProbe.h"

namespace engine {

namespace {
std::string HexSum(std::uint32_t value) {
    // Eight hex digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}
}  // namespace

ReplayPlayer::ReplayPlayer(InputSystem& input, ReplayFile file, ReplayProbe* probe)
    : input_(input), file_(std::move(file)), probe_(probe) {
    // The input system is held by reference and told of this object, so it must outlive the
    // player, whose destructor takes the source out again.
    input_.AddSource(*this);
}

ReplayPlayer::~ReplayPlayer() {
    input_.RemoveSource(*this);
}

void ReplayPlayer::Diverge(long long frame, double seconds, std::string what) {
    if (diverged()) return;
    divergedAt_ = frame;
    char when[64];
    std::snprintf(when, sizeof when, " (%.2f s of game time)", seconds);
    divergence_ = "frame " + std::to_string(frame) + when + ": " + what;
    if (lastAgreed_ > 0)
        divergence_ += "; the last check that agreed was at frame " + std::to_string(lastAgreed_);
    if (probe_) divergence_ += "; now " + probe_->Describe();
}

void ReplayPlayer::Feed(InputSystem& input, const Time& time) {
    if (diverged()) return;
    // An input from a frame already passed is still fed, not dropped, because the test is <= and
    // not ==.
    for (; nextInput_ < file_.inputs.size() && file_.inputs[nextInput_].frame <= time.frameCount;
         ++nextInput_) {
        const ReplayInput& in = file_.inputs[nextInput_];
        // With step 144 recorded and 146 steps run by now, the replay stops here and the input is
        // not fed.
        if (in.step && *in.step != time.fixedStepCount) {
            Diverge(time.frameCount, time.time,
                    "the input of line " + std::to_string(in.line) + " took effect after physics step " +
                        std::to_string(*in.step) + " when recorded, and comes after step " +
                        std::to_string(time.fixedStepCount) +
                        " now (the frames are not as long as they were)");
            return;
        }
        input.Feed(in.event);
    }
}

void ReplayPlayer::AfterFrame(const Time& time) {
    if (diverged()) return;
    while (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame < time.frameCount) ++nextCheck_;
    // The loop above may stop at a check of a later frame, which has to wait its turn.
    if (nextCheck_ >= file_.checks.size() || file_.checks[nextCheck_].frame != time.frameCount) return;
    const ReplayCheck& check = file_.checks[nextCheck_++];
    if (!probe_) return;
    std::map<std::string, std::uint32_t> now;
    for (auto& sum : probe_->Sample()) now[sum.name] = sum.value;
    std::string differs;
    // Only recorded names are compared; a name that just the probe reports is ignored.
    for (const auto& [name, recorded] : check.sums) {
        auto found = now.find(name);
        std::string what;
        if (found == now.end())
            what = name + " (recorded " + HexSum(recorded) + ") is not something this game checks";
        else if (found->second != recorded)
            what = name + " differs (recorded " + HexSum(recorded) + ", now " + HexSum(found->second) + ")";
        if (!what.empty()) differs += (differs.empty() ? "" : ", ") + what;
    }
    if (!differs.empty()) {
        Diverge(time.frameCount, time.time, differs + " from the recording");
        return;
    }
    lastAgreed_ = time.frameCount;
    ++agreed_;
}

void ReplayPlayer::Finish(long long frames) {
    if (diverged() || !file_.end || *file_.end == frames) return;
    divergedAt_ = frames;
    divergence_ = "the run ended after frame " + std::to_string(frames) + ", the recording after frame " +
                  std::to_string(*file_.end);
    if (probe_) divergence_ += "; now " + probe_->Describe();
}

}  // namespace engine
