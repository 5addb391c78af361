#pragma once

#include <optional>

#include "engine/core/ObjectHandle.h"
#include "game/pickups/ItemTVController.h"
#include "game/skin/SkinSetting.h"

namespace game {

class BallSkeletonSkin;
class SkinController;

// The TV that lends a skin for the rest of the level: its screen shows the ball in the cheapest skin
// not owned yet; touched, the ball wears it (a trial, which the next main menu ends). With nothing
// left to offer the set is gone from the start.
class ItemTVSkin : public ItemTVController {
  public:
    static constexpr const char* BALL_NAME = "SkinBall";

    engine::Handle<BallSkeletonSkin> skinBall;
    std::optional<SkinItem> trySkin;
    SkinController* skinController = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void HandleResult() override;
};

}  // namespace game
