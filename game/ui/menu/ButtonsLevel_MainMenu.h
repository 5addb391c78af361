#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameStatic.h"

namespace engine {
class Button;
class Image;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class IAnalytic;
class IRewardedVideoAds;
struct SignalChangeStateGame;

// The hub's level buttons and the result they follow: START or NEXT, restart and the skip for a
// video after a loss, the coin offer after a win (NEXT comes back 4 s later), "LEVEL n" with the
// stars won. Where the level to play has no map yet "More levels soon" stands in place of NEXT. Skip and
// the coin offer act once per video; no skip is offered on the last level, where it would change
// nothing.
class ButtonsLevel_MainMenu : public engine::Component {
  public:
    static constexpr float NEXT_DELAY = 4.0f;
    static constexpr const char* NO_VIDEO = "Video Ads are unavailable at the moment!";
    static constexpr const char* MORE_LEVELS_SOON = "More levels soon";

    engine::Button* btnSkip = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Text* txtNext = nullptr;
    engine::Button* btnMoreCoin = nullptr;
    engine::Text* txtMoreCoin = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtSoon = nullptr;
    std::vector<engine::Image*> stars;

    engine::SignalBus* signalBus = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;
    IAnalytic* analytic = nullptr;
    // Whether a catalogue level can be built; the hub's scene sets it.
    inline static std::function<bool(int level)> hasMap;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnChangeStateGame(const SignalChangeStateGame& signal);
    void PlayGame();
    void SkipLevel();
    void MoreCoin();
    void SetValueMoreCoin(int value);

    int moreCoinValue = 0;
    bool videoPending() const { return videoPending_; }
    bool showsMoreLevelsSoon() const;

  private:
    void Show(engine::Button* button, bool on);
    void ShowNext();
    // The button the keyboard focus starts on (the hub's navigation scope).
    void FocusFirst(engine::Button* button);
    bool VideoReady(const std::string& failEvent);

    std::vector<std::pair<engine::Button*, int>> listeners_;
    engine::TweenHandle nextDelay_;
    bool subscribed_ = false;
    bool videoPending_ = false;
};

}  // namespace game
