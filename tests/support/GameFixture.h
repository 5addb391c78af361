/*
 * Runs the installed game without a window and turns the level's signals into short text lines
 * that a test can compare in order. SetUp starts the project but loads no scene, so scene(), bus()
 * and controller() can be used only once one is loaded, usually through PlayLevel. That method
 * sets the level numbers, loads the gameplay scene and then starts recording into `fired`.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ProfileFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "game/services/AnalyticFile.h"
#include "game/level/GameController.h"
#include "game/core/GameSignals.h"
#include "game/scenes/Installers.h"
#include "game/core/ProjectSignals.h"

namespace game::testing {

// The whole game wiring over an in-memory profile: the project container installed from the shipped
// settings and the four scenes registered, in a headless runtime the test steps itself.
class GameTest : public ProfileTest {
protected:
    // The profile is set up first and torn down last, so the project starts, runs and is destroyed
    // while it is in place.
    void SetUp() override {
        ProfileTest::SetUp();
        runtime_ = std::make_unique<engine::Runtime>();
        InstallGame(*runtime_);
        runtime_->StartProject();
    }
    void TearDown() override {
        runtime_.reset();
        ProfileTest::TearDown();
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::DiContainer& scene() { return *runtime_->scenes().activeContainer(); }
    engine::SignalBus& bus() { return scene().Resolve<engine::SignalBus>(); }
    GameController& controller() { return scene().Resolve<GameController>(); }
    AnalyticFile& analytics() { return runtime_->projectContainer().Resolve<AnalyticFile>(); }

    // Opens the gameplay scene for `level` with `unlocked` as the highest unlocked level.
    void PlayLevel(int level, int unlocked) {
        // Both numbers are set before the load so that the scene starts with them. PlayLevel(3, 7)
        // opens level 3 for a player who has reached level 7.
        GameStatic::LEVEL = unlocked;
        GameStatic::CUR_LEVEL = level;
        ASSERT_TRUE(runtime_->scenes().LoadSceneNow("SampleScene"));
        // Recording starts after the load, so signals fired while the scene loads don't appear in
        // `fired`. A failed load returns before this point.
        RecordSignals();
    }

    // Records the signals the level controller fires, as short lines.
    void RecordSignals() {
        engine::SignalBus& b = bus();
        b.Subscribe<SignalStartGame>(
            this, std::function<void(const SignalStartGame&)>([this](const SignalStartGame& s) {
                // The state is written as its number, so a state with value 1 gives "StartGame:1".
                fired.push_back("StartGame:" + std::to_string(static_cast<int>(s.state)));
            }));
        b.Subscribe<SignalControlFinishGate>(
            this,
            std::function<void(const SignalControlFinishGate&)>([this](const SignalControlFinishGate& s) {
                fired.push_back(std::string("FinishGate:") + (s.isClose ? "close" : "open") + ":" +
                                std::to_string(s.delayTime));
            }));
        b.Subscribe<BallDie>(this, std::function<void(const BallDie&)>(
                                       [this](const BallDie&) { fired.push_back("BallDie"); }));
        b.Subscribe<BallRevived>(this, std::function<void(const BallRevived&)>(
                                           [this](const BallRevived&) { fired.push_back("BallRevived"); }));
        b.Subscribe<FinishEvent>(this, std::function<void(const FinishEvent&)>([this](const FinishEvent& s) {
                                     // The whole event is kept as well, because the text line
                                     // carries none of its data. The two lists grow together, one
                                     // "Finish" line for each stored event.
                                     finishEvents.push_back(s);
                                     fired.push_back("Finish");
                                 }));
        b.Subscribe<SignalTransferScene>(
            this, std::function<void(const SignalTransferScene&)>([this](const SignalTransferScene& s) {
                fired.push_back(std::string("Transfer:") + GameStatic::SceneName(s.curScene) + ">" +
                                GameStatic::SceneName(s.nextScene));
            }));
    }

    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::string> fired;
    std::vector<FinishEvent> finishEvents;
};

}  // namespace game::testing
