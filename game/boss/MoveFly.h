#pragma once

#include "game/boss/MoveController.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A flying boss's way about: it moves as the base, hovering in its idle animation.
class MoveFly : public MoveController {
  public:
    static constexpr const char* ANIM_IDLE = "idle";

    void Start() override;
    void StartMove(bool isAuto) override;

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
};

}  // namespace game
