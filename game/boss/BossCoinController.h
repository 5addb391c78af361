#pragma once

#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
class Runtime;
class SignalBus;
}  // namespace engine

namespace game {

class Coin;
class SoundManager;
struct SignalBossDropCoin;

// Turns a boss level's placed coins into the boss's coin drops: the first drop signal (at the start of
// the zoom-out) gathers and hides them; each hit then sends the first `number` of them from the boss
// back to their places and hides the rest.
class BossCoinController : public engine::IInitializable, public engine::ILateDisposable {
  public:
    explicit BossCoinController(engine::DiContainer& container);

    void Initialize() override;
    void LateDispose() override;
    void OnDropCoin(const SignalBossDropCoin& signal);

    // The gathered coins, weakly: a coin destroyed with its level is skipped.
    const std::vector<engine::Handle<Coin>>& coins() const { return coins_; }

  private:
    void Gather();

    engine::SignalBus& signalBus_;
    engine::Runtime& runtime_;
    SoundManager* soundManager_;
    std::vector<engine::Handle<Coin>> coins_;
    bool subscribed_ = false;
};

}  // namespace game
