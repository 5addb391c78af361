#pragma once

namespace engine {

// Holds an interactive loop to a steady number of frames a second on the real clock, for runs whose
// frames all step the same game time (a recording, a replay in a window): Wait() returns when the
// next frame is due. A loop that falls more than a frame behind starts counting afresh from now
// instead of rushing to catch up.
class FramePacer {
  public:
    explicit FramePacer(double frameSeconds);
    void Wait();

  private:
    double frameSeconds_;
    unsigned long long next_;
};

}  // namespace engine
