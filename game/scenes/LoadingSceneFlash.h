#pragma once

#include "game/ui/popup/LoadingScene2.h"

namespace game {

class BallSkeletonSkin;
class SkinController;

// The first loading screen (after the splash): the base fade, then the "LoadingScene" animation while the
// next scene loads, with two display balls in random skins laughing.
class LoadingSceneFlash : public LoadingScene2 {
  public:
    static constexpr const char* ANIM_BALL = "Laugh";
    engine::Handle<BallSkeletonSkin> mainBall;
    engine::Handle<BallSkeletonSkin> mainBall2;
    SkinController* skinController = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  protected:
    engine::Routine BeforeLoading() override;
    engine::Routine MainLoading() override;
};

}  // namespace game
