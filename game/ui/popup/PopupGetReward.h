#pragma once

#include <functional>
#include <vector>

#include "game/core/SharedEnums.h"
#include "game/ui/popup/Popup.h"

namespace engine {
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class IRewardedVideoAds;
class SkinController;

// The menu's reward popup: every reward of the menu is granted here, once per SetData. The first
// choice (Get, No thanks, or a watched x2 video) turns every button off; while the x2 video is up they
// are inert; a video report that comes late, twice, or after another choice grants nothing. Back never
// closes it before the grant: the player has to take the reward.
class PopupGetReward : public Popup {
  public:
    static constexpr const char* NO_VIDEO = "Video Ads are unavailable at the moment!";

    engine::Text* txtReward = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Button* btnGetX2 = nullptr;
    engine::Button* btnNoThanks = nullptr;
    engine::Image* imgReward = nullptr;

    std::vector<RewardItem> items;
    bool isCanX2 = false;
    CoinRewardSource sourceBonus = CoinRewardSource::None;
    std::function<void()> OnRewardComplete;

    engine::SignalBus* signalBus = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;
    SkinController* skinController = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Awake() override;
    void OnDestroy() override;

    void SetData(std::vector<RewardItem> rewards, bool cangetX2, CoinRewardSource source,
                 std::function<void()> onRewardComplete);
    void Get();
    void GetX2();
    // Grants the rewards (doubled or not) unless this SetData's rewards were already granted.
    void GetReward(bool isX2);

    bool granted() const { return granted_; }
    bool videoPending() const { return videoPending_; }
    // The picture shown for a reward: coin, heart, spin ticket, or the ball in the skin won.
    static std::string PictureOf(const RewardItem& item, const std::string& skinName);

  private:
    void SetButtonsInteractable(bool on);
    // "LW_" for the lucky wheel, "DG_" for the daily reward, empty for the rest.
    std::string SourcePrefix() const;
    void Log(const std::string& event);

    bool granted_ = false;
    bool videoPending_ = false;
    int dataSerial_ = 0;
    std::vector<std::pair<engine::Button*, int>> listeners_;
};

}  // namespace game
