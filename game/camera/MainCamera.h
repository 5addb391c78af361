#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/core/SharedEnums.h"

namespace engine {
class Scene;
class SignalBus;
}  // namespace engine

namespace game {

class BallDataBiding;
class ReactionController;

// On the scene's real camera: follows a cut scene's trip. The view travels to the place the cut
// scene shows (Start), arrives (Target), and once the ball is in sight again on the way back the
// trip is over (Back, then None). Each stage is announced with the CutScene signal; the CutScene
// parameter keeps the ball's controls off from start to end. A revive ends any trip at once.
class MainCamera : public engine::Component {
  public:
    // How close the view must come to the place, in world units, to count as arrived.
    static constexpr float ARRIVED_DISTANCE = 0.01f;

    ReactionController* reactionController = nullptr;
    CutSceneState currentCutSceneState = CutSceneState::None;
    engine::SignalBus* signalBus = nullptr;
    engine::Vector3 targerPosition;
    BallDataBiding* ballDataBiding = nullptr;
    // How the view travels to the place and back; the camera's own blend applies at other times.
    engine::CameraBlend cutSceneBlend{engine::Ease::InOutQuad, 1.2f};

    // The MainCamera on the scene's main camera, if there is one.
    static MainCamera* FindIn(engine::Scene& scene);

    void CutSceneStart(engine::Vector3 position);
    void ResetState();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Announce(CutSceneState state);
    void SetParameter(bool value);
    void OnBallRevived();

    engine::DiContainer* container_ = nullptr;
    engine::CameraBlend ownBlend_;
    bool blendTaken_ = false;
    bool subscribed_ = false;
};

}  // namespace game
