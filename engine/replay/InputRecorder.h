#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/replay/ReplayFile.h"

namespace engine {

class InputSystem;
class ReplayProbe;
struct Time;

// Records every input the game is fed, as a replay: the header with the run's settings at once, then
// each input with the frame and physics step it took effect at, and once a second of game time the
// probe's sums. The text goes out as it is made (flushed with every check), so a run that crashes
// still leaves the recording of what led up to it.
class InputRecorder {
  public:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    // `probe` may be null: the recording then has no checks.
    InputRecorder(InputSystem& input, std::ostream& out, const Settings& settings, ReplayProbe* probe);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Call after every frame: takes the sums when game time has passed another whole second.
    void AfterFrame(const Time& time);
    // Takes the last sums (unless this frame has them), writes the end and stops listening.
    void Finish(const Time& time);

    long long inputs() const { return inputs_; }
    long long checks() const { return checks_; }
    // False once the stream failed.
    bool ok() const { return out_.good(); }

  private:
    void Check(long long frame);

    InputSystem& input_;
    std::ostream& out_;
    ReplayProbe* probe_;
    long long inputs_ = 0;
    long long checks_ = 0;
    long long lastSecond_ = 0;
    long long lastCheckFrame_ = 0;
    bool finished_ = false;
};

}  // namespace engine
