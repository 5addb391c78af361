#pragma once

#include "engine/core/ObjectHandle.h"
#include "game/ui/popup/LoadingScene.h"

namespace engine {
class Animator;
}

namespace game {

// The loading screen that opens with an animation instead of a fade: "LoadingScene" on `animLoading`,
// played in `animateTime`.
class LoadingScene2 : public LoadingScene {
  public:
    static constexpr const char* ANIM_LOADING = "LoadingScene";
    engine::Handle<engine::Animator> animLoading;

    static void Register(engine::ComponentRegistry& registry);

  protected:
    engine::Routine BeforeLoading() override;
    // Plays the opening animation; a screen without an animator just waits for the minimum time.
    void PlayLoadingAnimation();
};

}  // namespace game
