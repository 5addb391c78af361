#pragma once

#include <memory>

#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class CoinCurrency;
class HeartCurrency;
struct SignalChangeCurrency;
struct SignalReward;

// The main menu's banking, until the menu's reward popup exists: a reward is granted at once (without
// the double offer), coin and heart changes go to the balances, and the widgets are told to update.
class MenuRewards : public engine::IInitializable, public engine::ILateDisposable {
  public:
    explicit MenuRewards(engine::DiContainer& container);
    ~MenuRewards() override;

    void Initialize() override;
    void LateDispose() override;

  private:
    void OnReward(const SignalReward& signal);
    void OnChangeCurrency(const SignalChangeCurrency& signal);

    engine::SignalBus& signalBus_;
    std::unique_ptr<CoinCurrency> coins_;
    std::unique_ptr<HeartCurrency> hearts_;
};

}  // namespace game
