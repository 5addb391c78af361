#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/di/Lifecycle.h"
#include "game/core/OwnedEvent.h"
#include "game/daily/DailyRewardItem.h"
#include "game/daily/DailyRewardSetting.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class IAnalytic;

// One reward per calendar day in a cycle of days. Time comes from the wall clock: a claim is stored as
// an instant with its zone, "set back" compares instants, calendar days are the current zone's, and
// "more than a day" is elapsed time. A zone change therefore never blocks the player and never gives
// two claims on one local date. A service of the main menu scene: it evaluates the stored state when
// created, and again at each local midnight while the scene runs.
class DailyRewardController : public engine::ITickable {
  public:
    struct Config {
        int numberDayInReward = 7;
        bool isInARow = false;
    };

    static constexpr const char* KEY_LAST_DAY_REWARD = "dailyreward_last_day_reward";
    static constexpr const char* KEY_ID_DAY_REWARD = "dailyreward_id_day_reward";
    static constexpr const char* KEY_LIST_REWARD = "dailyreward_list_reward";
    static constexpr std::int64_t ONE_DAY = 24 * 3600;

    explicit DailyRewardController(engine::DiContainer& container);

    void Tick() override;

    void CheckData(bool isForceUpdateUI);
    const std::vector<DailyRewardItem>& GetDataReward() const { return currentDailyRewards; }
    // Seconds until the next claim opens: 0 while one is open.
    std::int64_t GetTimeRemain() const;
    // The instant the next claim opens (the current zone's next usable midnight); none while one is open.
    std::optional<std::int64_t> NextClaimInstant() const;
    // Claims today's reward after checking the day again: false, with the screens refreshed and nothing
    // granted, when what is open now is not what they showed (or nothing is open).
    bool GetReward(const std::function<void()>& OnComplete = {});
    // Today's validated day, if the cycle has one.
    const DailyRewardItem* CurrentDay() const;

    int currentDayReward = 1;
    bool isGotReward = false;
    Config dailyRewardConfig;
    // Raised after every re-evaluation and claim; handlers end with their owners.
    OwnedEvent<> OnUpdateUI;

  private:
    struct LastClaim {
        std::int64_t utcSeconds = 0;
        int offsetSeconds = 0;
    };
    void CheckProgress();
    void ValidateReward();
    void NextDayOfCycle(int storedDay);
    std::optional<LastClaim> ReadLastClaim() const;
    // The local date of an instant in the current zone, as days since 1970.
    std::int64_t LocalDate(std::int64_t utcSeconds) const;
    std::int64_t StoredLocalDate(const LastClaim& claim) const;

    engine::SignalBus& signalBus_;
    IAnalytic* analytic_;
    DailyRewardSetting dataRewards_;
    std::vector<DailyRewardItem> currentDailyRewards;
    std::optional<std::int64_t> nextCheck_;
};

}  // namespace game
