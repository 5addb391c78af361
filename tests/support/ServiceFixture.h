#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "game/core/ProjectSignals.h"
#include "game/scenes/Installers.h"
#include "game/services/AnalyticFile.h"
#include "support/ProfileFixture.h"

namespace game::testing {

// A project container of the test's own making over an in-memory profile: the signal bus with the
// application signals, the analytics log, and whatever settings and services the test binds before
// Start(). It records the deeds reported, the missions completed and the messages shown.
class ServiceTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        NewContainer();
    }
    void TearDown() override {
        container_.reset();
        ProfileTest::TearDown();
    }

    // A fresh container, as a new process would build (call GameStatic::ResetForNewProcess first).
    void NewContainer() {
        container_.reset();
        container_ = std::make_unique<engine::DiContainer>();
        container_->InstallSignalBus();
        ProjectInstaller::DeclareSignals(*container_);
        container_->BindInterfacesAndSelfTo<AnalyticFile, IAnalytic>().AsSingle();
        progress.clear();
        completed.clear();
        messages.clear();
        bus().Subscribe<SignalProgressAchievement>(
            this,
            std::function<void(const SignalProgressAchievement&)>(
                [this](const SignalProgressAchievement& s) { progress.push_back(AchievementTypeLine(s)); }));
        bus().Subscribe<SignalCompletedAchievement>(
            this,
            std::function<void(const SignalCompletedAchievement&)>(
                [this](const SignalCompletedAchievement& s) { completed.push_back(s.idTypeAchievement); }));
        bus().Subscribe<DataMessage>(this, std::function<void(const DataMessage&)>(
                                               [this](const DataMessage& s) { messages.push_back(s.mess); }));
    }
    void Start() { container_->Start(); }

    engine::DiContainer& container() { return *container_; }
    engine::SignalBus& bus() { return container_->Resolve<engine::SignalBus>(); }
    AnalyticFile& analytics() { return container_->Resolve<AnalyticFile>(); }

    static std::string AchievementTypeLine(const SignalProgressAchievement& s) {
        return std::to_string(static_cast<int>(s.type)) + ":" + std::to_string(s.value) +
               (s.isForceValue ? "!" : "");
    }

    std::unique_ptr<engine::DiContainer> container_;
    // Deeds as "type:value" ("!" when forced), completed mission ids, messages, in the order fired.
    std::vector<std::string> progress;
    std::vector<int> completed;
    std::vector<std::string> messages;
};

}  // namespace game::testing
