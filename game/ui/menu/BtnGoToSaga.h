#pragma once

#include "engine/core/Component.h"

namespace engine {
class SignalBus;
}

namespace game {

// Opens the level map from the hub.
class BtnGoToSaga : public engine::Component {
  public:
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;
    void OnClick();

  private:
    int listener_ = -1;
};

}  // namespace game
