/*
 * Registers the daily reward popup and countdown components, taking the popup's registered name as
 * the sign that both are already in.
 */
#include "game/daily/DailyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/daily/DailyRewardUIController.h"
#include "game/daily/TimeCountDown.h"

namespace game {

void RegisterDailyComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("DailyRewardUIController")) return;
    DailyRewardUIController::Register(registry);
    TimeCountDown::Register(registry);
}

}  // namespace game
