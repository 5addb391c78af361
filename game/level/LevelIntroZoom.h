#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace game {

class CMvCamController;
struct SignalStartGame;

// On the follow camera: a level opens close on the ball, and the intro's StartZoomOut widens the
// view to its normal size over one zoom time. The camera's look-ahead shrinks with the view, so the
// close-up is centred on the ball rather than leaving it low in a corner under the controls.
class LevelIntroZoom : public engine::Component {
  public:
    // The close-up's size as a share of the normal one.
    static constexpr float CLOSE_UP = 0.55f;
    float closeUp = CLOSE_UP;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnStartGame(const SignalStartGame& signal);

    engine::SignalBus* signalBus_ = nullptr;
    bool subscribed_ = false;
    engine::Vector2 lookAhead_;
};

}  // namespace game
