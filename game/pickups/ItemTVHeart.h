#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/render/TextRenderer.h"
#include "game/pickups/ItemTVController.h"

namespace game {

class RewardedVideo;

// The TV that gives hearts: its screen shows a heart and the heart video's amount ("3"), and the
// hearts are credited once the level's bonus display has shown them.
class ItemTVHeart : public ItemTVController {
  public:
    static constexpr const char* TEXT_NAME = "TextBonus";

    engine::Handle<engine::TextRenderer> textBonus;
    RewardedVideo* rewardedVideoSetting = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void HandleResult() override;

    int ValueVideoHeart() const;
};

}  // namespace game
