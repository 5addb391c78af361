#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class SignalBus;
}

namespace game {

class CurrencyTextUI;

// The coin and heart labels of a menu: the stored balances at creation, counted up or down to the new
// ones whenever the menu asks its widgets to update.
class CurrencyUpdater : public engine::Component {
  public:
    engine::Handle<CurrencyTextUI> coinTextUI;
    engine::Handle<CurrencyTextUI> heartTextUI;
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Show(bool animated);
    bool subscribed_ = false;
};

}  // namespace game
