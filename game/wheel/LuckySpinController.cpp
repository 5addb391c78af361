/*
 * Compares the stored day of the last free spin with today's to decide whether one is due, and
 * stores the day once it is used.
 */
#include "game/wheel/LuckySpinController.h"

#include "engine/platform/WallClock.h"
#include "game/core/PlayerPrefsHelper.h"

namespace game {

LuckySpinController::LuckySpinController(engine::DiContainer&) {
    CheckProgress();
}

void LuckySpinController::CheckProgress() {
    grantedDay_ = engine::WallClock::Current().LocalNow().dayOfYear;
    lastDateFreeSpin = PlayerPrefsHelper::GetInt(KEY_LAST_DATE_FREE, 0, 0, 366);
    // Without a stored key the spin is free, whatever lastDateFreeSpin holds.
    isFreeSpin = !(PlayerPrefsHelper::HasKey(KEY_LAST_DATE_FREE) && lastDateFreeSpin == grantedDay_);
}

void LuckySpinController::UseFreeTicket() {
    lastDateFreeSpin = grantedDay_;
    PlayerPrefsHelper::SetInt(KEY_LAST_DATE_FREE, lastDateFreeSpin);
    isFreeSpin = false;
}

}  // namespace game
