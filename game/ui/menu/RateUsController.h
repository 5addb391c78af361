#pragma once

#include "engine/di/Lifecycle.h"

namespace game {

// Remembers whether the player rated the game and on which day of the year the prompt was last shown;
// the day comes from the wall clock when the service is created. A damaged stored value reads as its
// default (not rated, never shown).
class RateUsController : public engine::IInitializable {
  public:
    static constexpr const char* KEY_RATED_US = "rateus_rated";
    static constexpr const char* KEY_LASTTIME_SHOW = "rateus_lasttime_showpopup";

    RateUsController();
    void Initialize() override;

    bool canShowRate() const { return !isRated && lastDateShow != curDate; }
    void OnShowedPopupRate();
    void OnRated();

    bool isRated = false;
    int lastDateShow = 0;
    int curDate = 0;
};

}  // namespace game
