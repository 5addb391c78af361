#include "game/ball/BallComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/ball/Ball.h"
#include "game/ball/BallUIController.h"
#include "game/ball/ParentController.h"

namespace game {

void RegisterBallComponents(engine::ComponentRegistry& registry) {
    // Every runtime installs the game; the types are registered once.
    if (registry.IsRegistered("Ball")) return;
    registry.Register<Ball>("Ball");
    registry.Register<BallUIController>("BallUIController")
        .Ref("tryParticle", &BallUIController::tryParticle);
    registry.Register<ParentController>("ParentController");
}

}  // namespace game
