#pragma once

#include "engine/core/Component.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace game {

class CMvCamController;
struct SignalStartGame;

// On the follow camera: a level opens close on the ball, and the intro's StartZoomOut widens the
// view to its normal size over one zoom time.
class LevelIntroZoom : public engine::Component {
  public:
    // The close-up's size as a share of the normal one.
    static constexpr float CLOSE_UP = 0.55f;
    float closeUp = CLOSE_UP;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnStartGame(const SignalStartGame& signal);

    engine::SignalBus* signalBus_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace game
