/*
 * Plans three fixed reminders at start and, on each tick, takes out those that have come due and
 * shows them if the player is elsewhere. The records themselves live in LocalNotificationManagers,
 * which Initialize opens before it plans anything and LateDispose closes.
 */
#include "game/services/LocalNotifications.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/DeviceServices.h"
#include "game/services/DataFolder.h"
#include "game/services/LocalNotificationManagers.h"

namespace game {

LocalNotifications::LocalNotifications(engine::DiContainer& container)
    : device_(container.TryResolve<engine::DeviceServices>()) {
    // Without a bound DataFolder the path stays empty and the reminders are kept in memory alone.
    if (const DataFolder* folder = container.TryResolve<DataFolder>()) folder_ = folder->path;
}

std::int64_t LocalNotifications::MinutesUntil(const engine::WallClock& clock, std::int64_t from,
                                              int daysLater, int hour) {
    // The date is counted in whole days from the local date of `from`, whatever the time zone does.
    const engine::CivilTime today = clock.Local(from);
    // Noon keeps the sum far from either midnight, and adding 86400 s a day carries over month
    // ends: 30 January plus 3 days gives 2 February.
    const engine::CivilTime shifted = engine::WallClock::CivilFromSeconds(
        engine::WallClock::SecondsFromCivil(today.year, today.month, today.day, 12, 0, 0) +
        static_cast<std::int64_t>(daysLater) * 86400);
    engine::CivilTime target = shifted;
    target.hour = hour;
    target.minute = 0;
    target.second = 0;
    const std::int64_t seconds = clock.FromLocal(target) - from;
    // Rounds down on both sides of zero, where plain division would round negatives up: 119 s
    // gives 1, -1 s gives -1 and -61 s gives -2.
    return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

void LocalNotifications::Initialize() {
    using Manager = LocalNotificationManagers;
    Manager::Open(folder_);
    // Open has just read the last run's plans; without this, each start would add three more.
    Manager::CancelAllNotifications();
    const engine::WallClock& clock = engine::WallClock::Current();
    const std::int64_t at = clock.NowUtcSeconds();
    now = clock.Local(at);
    Manager::Register("noon", "Big Reward");
    Manager::Register("evening", "Free ticket");
    Manager::Register("comeback", "Monsters are stronger");
    Manager::PushNotification("noon", "Big rewards", "Big rewards are here, claim now or miss them forever",
                              MinutesUntil(clock, at, 1, 12));
    Manager::PushNotification("evening", "Free ticket", "Free ticket is available, check it out!",
                              MinutesUntil(clock, at, 1, 19));
    Manager::PushNotification("comeback", "Monsters are stronger",
                              "Monsters are stronger, please come back and help our civilians!",
                              MinutesUntil(clock, at, 3, 7));
}

void LocalNotifications::Tick() {
    const std::int64_t at = engine::WallClock::Current().NowUtcSeconds();
    // TakeDue removes the entries before the focus check, so a reminder skipped here does not come
    // back later.
    for (const LocalNotificationManagers::Notification& due : LocalNotificationManagers::TakeDue(at)) {
        // A reminder is for a player who is away; one who is playing needs none.
        if (device_ == nullptr || device_->HasFocus()) continue;
        if (!device_->ShowNotification(due.title, due.content) && !saidNoService_) {
            saidNoService_ = true;
            engine::Log::Info("reminders: no desktop notification service; due reminders are not shown");
        }
    }
}

void LocalNotifications::LateDispose() {
    // Close empties memory without saving, so the plans stay in the file.
    LocalNotificationManagers::Close();
}

}  // namespace game
