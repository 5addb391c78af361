#pragma once

#include <string>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Component.h"
#include "game/ball/IBallSkin.h"
#include "game/ball/look/BallSpineInstaller.h"

namespace game {

struct SkeletonSkinHelper {
    // True when the data set has an animation of that name.
    static bool Contains(const engine::SkeletonData* animations, std::string_view name) {
        return animations && animations->HasAnimation(name);
    }
};

// Dresses the ball figure under its object in a skin by name: the skin's index in
// BallSkinIndex picks the figure data set of BallSpineData (unknown names take "a_1").
class BallSkeletonSkin : public engine::Component, public IBallSkin {
  public:
    bool isSkeletonGraphic = false, isSkeletonAnimation = false;
    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    bool isWait = false;
    std::string wishSkinName;
    const BallSpineInstaller::BallSpineData* ballSpineData = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;

    void SetSkin(const std::string& nameSkin);
    // The ball's display asks for a new skin (a trial started in the level) through this.
    void ApplySkin(const std::string& skinName) override { SetSkin(skinName); }
    // Tints the interface figure, or the world figure's renderer (our stand-in for a material).
    void SetMaterial(engine::Color material);

    // The figure found, whichever kind.
    engine::SkeletonFigure* figure() const;
};

}  // namespace game
