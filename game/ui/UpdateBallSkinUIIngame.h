#pragma once

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The ball's picture on the level screen, dressed in the skin the player plays with.
class UpdateBallSkinUIIngame : public engine::Component {
  public:
    engine::Handle<engine::SkeletonFigure> mainBall;

    static void Register(engine::ComponentRegistry& registry);

    void Start() override;
};

}  // namespace game
