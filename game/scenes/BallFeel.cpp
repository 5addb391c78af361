/*
 * Measures how the ball rolls, jumps, bounces and recoils by driving a headless stage with
 * scripted input and signals, then reading its position and velocity back between steps. Every run
 * builds its own stage, so speed left over from one cannot leak into the next.
 * RunBallFeelMeasurement wraps the runs: it installs the profile store a stage needs before
 * construction, and takes it away once the last stage is gone.
 */
#include "game/scenes/BallFeel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/KeyValueStore.h"
#include "game/ball/Ball.h"
#include "game/scenes/BallStage.h"
#include "game/core/InputController.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"

namespace game {

namespace {

// Seconds per stage frame. Times in the report are frame counts multiplied by this, so it must
// equal the step that BallStage uses.
constexpr float DT = 0.02f;

struct Stage {
    BallStage stage;
    Stage() {
        // The ground spans x from -200 to 200; three seconds at 7 units/s cover 21 units, so a run
        // stays well clear of the edges.
        stage.Load({0, 0.5f}, [](BallStage& s, engine::Scene&) { s.Ground(0, 400); });
        // Half a second for the ball to settle before a run starts measuring.
        stage.Step(25);
    }
    engine::Rigidbody2D& body() { return *stage.ball().rigidbody(); }
    // The ground's top is at 0, so this is also the height above the ground.
    float bottom() { return stage.ball().bounds().min().y; }
};

// Steps until the ball is back on the ground, keeping the highest bottom and the x travelled.
void Flight(Stage& s, float& apex, float* apexTime = nullptr) {
    apex = 0;
    int frames = 0;
    // Set once the bottom passes 0.1, so the first low frames of a hop do not count as a landing.
    // A ball that never gets that high uses up all 400 frames, 8 s.
    bool left = false;
    for (; frames < 400; ++frames) {
        s.stage.Step();
        const float h = s.bottom();
        if (h > apex) {
            apex = h;
            // The step has already run, so index 14 means 15 frames, or 0.30 s. The caller's value
            // stays as it was if the bottom never rises above 0.
            if (apexTime) *apexTime = (frames + 1) * DT;
        }
        if (h > 0.1f) left = true;
        if (left && h < 0.01f) break;
    }
}

}  // namespace

BallFeelReport MeasureBallFeel() {
    BallFeelReport r;
    {
        Stage s;
        s.stage.input().SetHorizontal(1);
        float top = 0;
        std::vector<float> speeds;
        for (int i = 0; i < 150; ++i) {
            s.stage.Step();
            speeds.push_back(std::abs(s.body().velocity().x));
        }
        // Samples 100 to 149 are the third second, so a brief overshoot while speeding up does not
        // count as top speed.
        for (std::size_t i = 100; i < speeds.size(); ++i) top = std::max(top, speeds[i]);
        r.topSpeed = top;
        for (std::size_t i = 0; i < speeds.size(); ++i)
            if (speeds[i] >= 0.95f * top) {
                // The first sample at 95% decides: with a top speed of 7 the threshold is 6.65,
                // and reaching it at index 24 gives 0.5 s.
                r.timeToTopSpeed = (static_cast<float>(i) + 1) * DT;
                break;
            }
        s.stage.input().SetHorizontal(0);
        const float x0 = s.stage.ball().transform().position().x;
        int frames = 0;
        for (; frames < 500; ++frames) {
            s.stage.Step();
            // Below 0.05 units/s counts as still, which avoids waiting for an exact zero.
            if (std::abs(s.body().velocity().x) < 0.05f) break;
        }
        r.restTime = (static_cast<float>(frames) + 1) * DT;
        r.restDistance = s.stage.ball().transform().position().x - x0;
    }
    {
        Stage s;
        s.stage.input().SetVertical(1);
        s.stage.Step();
        // The press lasts a single step, so this is the apex of a tap, not of a held jump.
        s.stage.input().SetVertical(0);
        float apex = 0;
        Flight(s, apex, &r.timeToApex);
        r.jumpApex = apex;
    }
    {
        Stage s;
        // No enemy is on the stage; the signal alone sets off the bounce.
        s.stage.bus().Fire(EnemyDie(10, s.stage.ball().transform().position()));
        Flight(s, r.stompApex);
    }
    {
        Stage s;
        const float x0 = s.stage.ball().transform().position().x;
        s.stage.bus().Fire(BallHurt(1, x0 + 0.5f, true));
        s.stage.Step(2);
        // Signed, like the distance below: negative means the ball was pushed left, away from a
        // hit on its right.
        r.knockBackSpeedX = s.body().velocity().x;
        Flight(s, r.knockBackApex);
        r.knockBackDistance = s.stage.ball().transform().position().x - x0;
    }
    {
        Stage s;
        s.stage.input().SetHorizontal(1);
        s.stage.Step(100);
        const float x = s.stage.ball().transform().position().x;
        // The direction is still held, so the reading shows the push working against the roll.
        s.stage.bus().Fire(BallHurt(1, x + 0.5f, true));
        s.stage.Step(2);
        r.knockBackRollingX = s.body().velocity().x;
    }
    return r;
}

std::string FormatBallFeel(const BallFeelReport& r) {
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "ball feel on flat ground (shipped settings)\n"
        "  top rolling speed   %.2f units/s (target 6-8)\n"
        "  time to top speed   %.2f s to 95%% (target about 0.5)\n"
        "  jump apex           %.2f units above the ground (target 2.5-3), at %.2f s\n"
        "  rest after release  %.2f s, rolling %.2f units (target about 1 s)\n"
        "  stomp bounce apex   %.2f units = %.0f%% of a jump (target about 67%%)\n"
        "  knock-back          %.2f units/s away from a hit on the right, apex %.2f units,\n"
        "                      lands %.2f units away; rolling into the hit at top speed: %.2f units/s\n",
        r.topSpeed, r.timeToTopSpeed, r.jumpApex, r.timeToApex, r.restTime, r.restDistance, r.stompApex,
        r.jumpApex > 0 ? 100.0f * r.stompApex / r.jumpApex : 0.0f, r.knockBackSpeedX, r.knockBackApex,
        r.knockBackDistance, r.knockBackRollingX);
    return text;
}

// Returns 0 whatever the numbers are; the targets are printed for the reader and not checked.
int RunBallFeelMeasurement() {
    engine::KeyValueStore store;
    PlayerPrefsHelper::SetStore(&store);
    // The stage has no level templates, audio or window; only errors are worth showing here.
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameStatic::ResetForNewProcess();
    const BallFeelReport report = MeasureBallFeel();
    engine::Log::SetSink(previous);
    // The store is a local, so the helper must let go of its pointer before this function returns.
    PlayerPrefsHelper::SetStore(nullptr);
    std::fputs(FormatBallFeel(report).c_str(), stdout);
    return 0;
}

}  // namespace game
