#pragma once

#include <string>

namespace game {

// The feel of the ball on flat ground with the shipped settings, measured headless on a BallStage.
struct BallFeelReport {
    float topSpeed = 0;           // units/s, holding a direction
    float timeToTopSpeed = 0;     // s from rest to 95% of the top speed
    float jumpApex = 0;           // units the ball's bottom rises above the ground
    float timeToApex = 0;         // s from the press
    float restTime = 0;           // s from letting go at top speed until the ball is still
    float restDistance = 0;       // units rolled after letting go
    float stompApex = 0;          // units of the bounce after a kill
    float knockBackSpeedX = 0;    // units/s away from a hit on the ball's right, from rest
    float knockBackApex = 0;      // units
    float knockBackDistance = 0;  // units travelled away until the ball lands
    float knockBackRollingX = 0;  // units/s just after a hit met while rolling into it at top speed
};

BallFeelReport MeasureBallFeel();
std::string FormatBallFeel(const BallFeelReport& report);
// Runs the measurement over an in-memory profile and prints it; the exit code.
int RunBallFeelMeasurement();

}  // namespace game
