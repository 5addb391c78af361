#pragma once

#include <optional>

#include "game/skin/SkinSetting.h"
#include "game/ui/popup/Popup.h"

namespace engine {
class Button;
class Image;
class SignalBus;
}  // namespace engine

namespace game {

class IRewardedVideoAds;
class SkinController;

// The free-skin offer: a skin the player does not own, theirs for a video. Never shown when every coin
// and mission skin is owned; the close button appears after 3 s (real time).
class GetSkinController : public Popup {
  public:
    static constexpr float CLOSE_DELAY = 3;

    engine::Button* btnWatchVideo = nullptr;
    engine::Button* btnSelectSkin = nullptr;
    engine::Image* mainBall = nullptr;
    bool isOwnSkin = false;
    std::optional<SkinItem> currentBall;
    engine::SignalBus* signalBus = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;
    SkinController* skinController = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void WatchVideo();
    void Grant();

  private:
    void Build();
    bool built_ = false;
    int videoListener_ = -1;
    int selectListener_ = -1;
};

}  // namespace game
