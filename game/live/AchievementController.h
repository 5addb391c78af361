#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/core/ProjectSignals.h"
#include "game/core/StoredRecord.h"
#include "game/live/AchievementBallData.h"
#include "game/live/AchievementSetting.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

// The missions: counts every reported deed, completes each mission once when its progress reaches
// its target, and keeps the win streak without a lost heart. A project service; it loads the stored
// progress when it is built.
class AchievementController : public engine::IInitializable, public engine::IDisposable {
  public:
    static constexpr const char* COMPLETE_PREFIX = "Complete Achievement: ";
    static constexpr const char* COMING_SOON = "COMING SOON!";

    explicit AchievementController(engine::DiContainer& container);
    void Initialize() override;
    void Dispose() override;

    // (description formatted with the target, "progress/target", complete) of a mission.
    std::tuple<std::string, std::string, bool> ShowAchieve(int idMission) const;
    // Progress of the first mission of the first kind counting `type`; -1 when there is none.
    int CountProgress(AchievementType type) const;

    void OnProgressAchievement(const SignalProgressAchievement& signal);
    void OnFinishLevel(const FinishEvent& event);

    const AchievementSetting& setting;
    const AchievementBallData& ballBasicData;
    AchievementBallData ballAchieve;
    std::vector<int> winstreakWithoutHeart;

  private:
    void LoadData();
    void SaveData();
    void SaveStreak();

    engine::SignalBus& signalBus_;
    StoredRecord record_;
    // Kinds reported without a configured kind, logged once each.
    std::set<AchievementType> unconfigured_;
};

}  // namespace game
