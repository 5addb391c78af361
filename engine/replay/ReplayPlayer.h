#pragma once

#include <string>

#include "engine/input/InputSource.h"
#include "engine/replay/ReplayFile.h"

namespace engine {

class ReplayProbe;

// Plays a replay's inputs back through the input system, as a source: each at the start of its frame,
// exactly where the recorded device's input took effect. After every frame it compares the sums the
// recording took there, and at the first difference it stops feeding and says where and what.
class ReplayPlayer : public InputSource {
  public:
    // Adds itself to `input` as a source; `probe` may be null when the file has no checks to compare.
    ReplayPlayer(InputSystem& input, ReplayFile file, ReplayProbe* probe);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void Feed(InputSystem& input, const Time& time) override;
    // Call after every frame.
    void AfterFrame(const Time& time);
    // The run stopped after `frames` frames; a recording that ended on another frame went its own way.
    void Finish(long long frames);

    const ReplayFile& file() const { return file_; }
    // Every input fed and every check taken.
    bool Done(long long frame) const { return frame >= file_.LastFrame(); }
    bool diverged() const { return divergedAt_ > 0; }
    long long divergedAt() const { return divergedAt_; }
    // "frame 120 (2.00 s of game time): ball differs from the recording; ..."
    const std::string& divergence() const { return divergence_; }
    int checksAgreed() const { return agreed_; }

  private:
    void Diverge(long long frame, double seconds, std::string what);

    InputSystem& input_;
    ReplayFile file_;
    ReplayProbe* probe_;
    std::size_t nextInput_ = 0;
    std::size_t nextCheck_ = 0;
    long long lastAgreed_ = 0;
    int agreed_ = 0;
    long long divergedAt_ = 0;
    std::string divergence_;
};

}  // namespace engine
