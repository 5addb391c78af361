#pragma once

#include <utility>
#include <vector>

#include "game/core/OwnedEvent.h"
#include "game/ui/popup/Popup.h"

namespace engine {
class Button;
class Image;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class AchievementController;
class IRewardedVideoAds;
class ScrollViewAllBall;
class SkinController;

// The skin popup: the chosen skin large, with what can be done with it (select it, buy it for coins,
// try it for a video, or the mission that unlocks it), beside the grid of every skin.
class SkinUIController : public Popup {
  public:
    static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins!";
    static constexpr const char* VIDEO_UNAVAILABLE = "Video Ads are unavailable at the moment!";

    engine::Button* btnWatchVideo = nullptr;
    engine::Button* btnSelect = nullptr;
    engine::Button* btnSelected = nullptr;
    engine::Button* btnBuyCoin = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Button* btnBuyAchie = nullptr;
    engine::Text* txtArchive = nullptr;
    engine::Text* txtName = nullptr;
    engine::Image* hangBall = nullptr;
    ScrollViewAllBall* grid = nullptr;
    int idSelectedBall = 0;
    bool isNeedRefreshAtEnable = false;
    int price = 0;
    SkinController* skinController = nullptr;
    AchievementController* achieveController = nullptr;
    engine::SignalBus* signalBus = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;

    // The skin shown large, and a skin that became owned, by id (the tiles listen).
    inline static OwnedEvent<int> OnSelectBall;
    inline static OwnedEvent<int> OnUnlockBall;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateUI(int id);
    void Select();
    void BuyCoin();
    void WatchVideo();
    // The price can be paid now.
    bool CanAfford() const;

  private:
    void Build();
    bool built_ = false;
    std::vector<std::pair<engine::Button*, int>> listeners_;
};

}  // namespace game
