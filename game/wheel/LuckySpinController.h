#pragma once

namespace engine {
class DiContainer;
}

namespace game {

// Today's free spin of the wheel. Decided once, when the main menu scene builds it: a spin made after
// midnight in a long-running menu counts against the day the spin was granted for, so the new day's
// free spin is still there at the next visit.
class LuckySpinController {
  public:
    static constexpr const char* KEY_LAST_DATE_FREE = "spinwhell_last_date_free";

    explicit LuckySpinController(engine::DiContainer& container);

    void CheckProgress();
    void UseFreeTicket();

    bool isFreeSpin = true;
    // Day of the year of the last free spin (as stored).
    int lastDateFreeSpin = 0;

  private:
    // The local day of the year the free spin was decided on.
    int grantedDay_ = 0;
};

}  // namespace game
