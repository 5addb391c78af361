#pragma once

#include "game/ui/menu/RewardedCurrency.h"

namespace game {

struct SignalChangeStateGame;

// Coins for a video: the configured amount plus 100 for every star won in this run.
class RewardedCoinButton : public RewardedCurrency {
  public:
    inline static int AdditionValue = 0;

    void Inject(engine::DiContainer& container) override;
    void OnDestroy() override;

  protected:
    void InitData() override;
    bool isNeedShow() override;
    bool Spend() override;
    std::string EventPrefix() const override { return "AW_Bonus1kGold"; }

  private:
    void OnChangeStateGame(const SignalChangeStateGame& signal);
    bool listening_ = false;
};

}  // namespace game
