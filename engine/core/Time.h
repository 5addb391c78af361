#pragma once

namespace engine {

// Clock of one runtime. Game time is scaled by timeScale; real time is not. Nothing here reads the
// wall clock: the caller of Runtime::Frame passes the real delta, which keeps headless runs exact.
struct Time {
    static constexpr float FIXED_DELTA = 0.02f;
    // A long stall is not replayed in full: at most this much game time is simulated in one frame.
    static constexpr float MAX_FRAME_DELTA = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float deltaTime = 0;          // scaled delta of the current frame
    float unscaledDeltaTime = 0;  // real delta of the current frame
    float fixedDeltaTime = FIXED_DELTA;
    double time = 0;              // game time since start
    double unscaledTime = 0;      // real time since start
    double fixedTime = 0;         // game time of the last fixed step
    long long frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedStep = false;

    // Delta that a component's update should use: the fixed delta inside a fixed step.
    float Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
