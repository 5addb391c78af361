/*
 * Loads the rating flag and last prompt day from the player preferences, and writes each change
 * back at once so memory and store agree.
 */
#include "game/ui/menu/RateUsController.h"

#include "engine/platform/WallClock.h"
#include "game/core/PlayerPrefsHelper.h"

namespace game {

RateUsController::RateUsController() : curDate(engine::WallClock::Current().LocalNow().dayOfYear) {}

void RateUsController::Initialize() {
    isRated = PlayerPrefsHelper::GetBool(KEY_RATED_US, false);
    lastDateShow = PlayerPrefsHelper::GetInt(KEY_LASTTIME_SHOW, 0);
}

void RateUsController::OnShowedPopupRate() {
    // From here canShowRate() is false while lastDateShow equals curDate.
    lastDateShow = curDate;
    PlayerPrefsHelper::SetInt(KEY_LASTTIME_SHOW, lastDateShow);
}

void RateUsController::OnRated() {
    isRated = true;
    PlayerPrefsHelper::SetBool(KEY_RATED_US, true);
}

}  // namespace game
