#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Runtime;

// Watches a soak run (a long run on random input) after every frame: every object's world position
// must stay finite, the number of objects must not keep growing (a level rebuilt at each revive that
// leaves its old objects behind), and each frame must finish: a frame that takes `hangSeconds` of wall
// time is a hang, and since it never returns, a watchdog thread ends the process with a message and
// `hangExitCode`. The wall clock only times the run; it never reaches the simulation.
class SoakWatch {
  public:
    // Objects are counted at their lowest over each window of this many frames; growth is judged on
    // those lows, so the objects of one effect or one rebuild in flight do not count.
    static constexpr long WINDOW = 300;
    static constexpr double HANG_SECONDS = 60;

    explicit SoakWatch(int hangExitCode, double hangSeconds = HANG_SECONDS);
    ~SoakWatch();
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    // False once something is wrong; finding() says what. Growth is judged within one level.
    bool AfterFrame(engine::Runtime& runtime, int level);
    const std::string& finding() const { return finding_; }
    // "soak: 1200 frames, objects 310 to 342 (lowest per 300 frames: level 1 310 first, 315 at most in
    // 4), no findings"
    std::string Summary() const;

  private:
    int hangExitCode_;
    double hangSeconds_;
    // The lowest object counts of a level's windows: the first, the highest, how many windows.
    struct LevelLows {
        int level = 0;
        std::size_t first = 0;
        std::size_t highest = 0;
        long windows = 0;
    };

    long frame_ = 0;
    std::vector<LevelLows> levels_;
    std::size_t windowLow_ = 0;
    std::size_t fewest_ = 0;
    std::size_t most_ = 0;
    std::string finding_;
    std::atomic<long> finished_{0};
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};

}  // namespace engine
