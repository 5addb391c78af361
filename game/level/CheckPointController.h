#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
}  // namespace engine

namespace game {

class CheckPointDataBiding;
class GameController;
class SoundManager;

// A checkpoint post: the first time the ball reaches it in a build it becomes the revive point. In a
// level rebuilt after a revive, the posts at or behind the revive point close the way back with their
// "LimitBack" barrier.
class CheckPointController : public engine::Component {
  public:
    static constexpr const char* LIMIT_BACK_NAME = "LimitBack";
    static constexpr const char* BALL_TAG = "Ball";

    static void Register(engine::ComponentRegistry& registry);

    // Found among the post's children when the template leaves it empty.
    CheckPointDataBiding* checkPointDataBiding = nullptr;
    bool isChecked = false;
    engine::SignalBus* signalBus = nullptr;
    engine::ObjectHandle limitBack;
    GameController* gameController = nullptr;
    SoundManager* soundManager = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
