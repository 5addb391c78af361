#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/core/ProjectSignals.h"
#include "game/core/StoredRecord.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class LevelConfig;

struct UserLevelItem {
    int id = 0;
    int star = 0;
    int countPassed = 0;
};

// The records of won levels and the result of the level that just ended. A project service;
// the level map binds its own instance, which loads the records afresh.
class UsersLevelRecorder : public engine::IInitializable, public engine::ILateDisposable {
public:
    static constexpr const char* KEY_DATA_LEVEL_PASSED = "user_data_level_passed";

    explicit UsersLevelRecorder(engine::DiContainer& container);
    void Initialize() override;
    void LateDispose() override;

    int GetStar(int level) const;
    UserLevelItem GetLevelSaved(int id) const;
    void PassLevel(int level, int star);
    void OnFinishLevel(const FinishEvent& event);
    const std::optional<FinishEvent>& GetFinishEvent() const { return finishEvent; }
    void ClearFinishEvent() { finishEvent.reset(); }
    bool isFinishBossLevel() const;

    std::vector<std::shared_ptr<UserLevelItem>> listLevels;
    std::map<int, std::shared_ptr<UserLevelItem>> dictLevels;
    std::optional<FinishEvent> finishEvent;

private:
    void LoadData();
    void SaveData();

    engine::SignalBus& signalBus_;
    const LevelConfig* levelConfig_;
    StoredRecord record_;
};

}  // namespace game
