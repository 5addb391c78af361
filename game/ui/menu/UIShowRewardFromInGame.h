#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

struct SignalChangeStateGame;

// The main menu's display of the coins a won level brought: "+ N" with a burst, and the coins are
// credited 1.5 s in. A second win while it runs starts it again with the new amount.
class UIShowRewardFromInGame : public engine::Component {
  public:
    static constexpr float CREDIT_AFTER = 1.5f;
    static constexpr float PARTICLES_FOR = 8.5f;

    engine::GameObject* objCoinEff = nullptr;
    engine::GameObject* particleWin = nullptr;
    engine::Handle<engine::Text> txtNumberCoin;
    int numberCoin = 0;
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsShowing() const { return showing_; }

  private:
    void OnChangeStateGame(const SignalChangeStateGame& signal);
    engine::Routine Display();
    void HideAll();
    bool showing_ = false;
    bool subscribed_ = false;
};

}  // namespace game
