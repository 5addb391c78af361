#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "game/core/SharedEnums.h"

namespace engine {
class Button;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class IAnalytic;
class IRewardedVideoAds;
class RewardedVideo;

// A main-menu button that gives coins or hearts for a video, within the day's budget of its kind.
class RewardedCurrency : public engine::Component {
  public:
    CurrencyType type = CurrencyType::Coin;
    int value = 0;
    engine::Handle<engine::Text> txtReward;
    engine::SignalBus* signalBus = nullptr;
    RewardedVideo* rewardedVideoSetting = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;
    IAnalytic* analytic = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The button was tapped.
    void OnClick();
    // Shows or hides the button by isNeedShow().
    void Refresh();

  protected:
    virtual void InitData() = 0;
    virtual bool isNeedShow() = 0;
    // Spends one video of the kind; false when the day's budget is gone.
    virtual bool Spend() = 0;
    virtual std::string EventPrefix() const = 0;
    void CompleteAds();

  private:
    engine::Button* button_ = nullptr;
    int listener_ = -1;
    bool subscribed_ = false;
};

}  // namespace game
