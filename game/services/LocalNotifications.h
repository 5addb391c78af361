#pragma once

#include <cstdint>
#include <string>

#include "engine/di/Lifecycle.h"
#include "engine/platform/WallClock.h"

namespace engine {
class DeviceServices;
class DiContainer;
}  // namespace engine

namespace game {

// The three reminders for a player who stays away: at every start every planned one is cancelled and
// the three are planned again from now (tomorrow at noon and at 19:00, in three days at 07:00). A
// desktop game that is closed shows nothing; one that falls due while the game runs without the
// player's attention (its window not focused) is shown on the desktop, and with the player there it
// is simply let go. Without a notification service, one log line says so.
class LocalNotifications : public engine::IInitializable,
                           public engine::ITickable,
                           public engine::ILateDisposable {
  public:
    explicit LocalNotifications(engine::DiContainer& container);

    void Initialize() override;
    void Tick() override;
    void LateDispose() override;

    engine::CivilTime now;

    // Whole minutes from `from` to the local date `daysLater` days on at `hour`:00:00.
    static std::int64_t MinutesUntil(const engine::WallClock& clock, std::int64_t from, int daysLater,
                                     int hour);

  private:
    engine::DeviceServices* device_;
    std::string folder_;
    bool saidNoService_ = false;
};

}  // namespace game
