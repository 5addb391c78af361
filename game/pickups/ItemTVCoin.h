#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/render/TextRenderer.h"
#include "game/pickups/ItemTVController.h"

namespace game {

class RewardedVideo;

// The TV that gives coins: its screen reads "+1000" (the coin video's amount), and the coins reach the
// balance once the level's bonus display has shown them.
class ItemTVCoin : public ItemTVController {
  public:
    static constexpr const char* TEXT_NAME = "TextBonus";

    engine::Handle<engine::TextRenderer> textBonus;
    RewardedVideo* rewardedVideoSetting = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void HandleResult() override;

    int ValueVideoCoin() const;
};

}  // namespace game
