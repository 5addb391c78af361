#pragma once

namespace engine {

// Monotonic real time for the interactive loop; headless runs never read it.
class Clock {
public:
    Clock();
    // Seconds since the previous call (the first call measures from construction).
    double Lap();

private:
    unsigned long long last_;
};

}  // namespace engine
