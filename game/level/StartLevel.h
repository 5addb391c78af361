#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class BallMovement;
class GameController;
class LevelConfig;
struct SignalControlFinishGate;

// The start marker of a level: on the first build it puts the ball on the ground below it, and on
// every build of a non-boss level it reports itself as a revive point. Hiding the gate removes it.
class StartLevel : public engine::Component {
  public:
    static constexpr float RAY_LENGTH = 10.0f;

    static void Register(engine::ComponentRegistry& registry);

    BallMovement* ballMovement = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::SignalBus* signalBus = nullptr;
    GameController* gameController = nullptr;
    const LevelConfig* levelConfig = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnControlFinishGate(const SignalControlFinishGate& signal);

  private:
    void PlaceBall();

    bool subscribed_ = false;
};

}  // namespace game
