#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SharedEnums.h"

namespace engine {
class SignalBus;
}

namespace game {

class CurrencyTextUI;
struct SignalAutoCollectCoin;
struct SignalStartGame;

// The level screen's bonus display: announces bonus hearts and coins ("+N" by an icon in a panel at
// the top) and the magnet, and when an announcement has been shown for a second it asks for the
// amount to be credited. A credit still pending when the display goes away (the level left while
// paused, a lost boss level) is made then, never twice.
class UIBonusInGame : public engine::Component {
  public:
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float COUNTER_FADE_IN = 0.35f;
    static constexpr float COUNT_DELAY = 0.1f;
    static constexpr float COUNTER_HOLD = 1.0f;
    static constexpr float COUNTER_FADE_OUT = 0.25f;
    static constexpr float MAGNET_GROW = 0.35f;

    engine::ObjectHandle objBonus;
    engine::Handle<engine::Text> txtBonus;
    engine::ObjectHandle iconCoin, iconHeart, iconMagnet;
    engine::Handle<CurrencyTextUI> coinPlayer;
    engine::Handle<engine::CanvasGroup> coinPlayerGroup;
    engine::ObjectHandle bonusMagnet;
    engine::SignalBus* signalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Handler_StartGame(const SignalStartGame& signal);
    void Handler_AutoCollectCoin(const SignalAutoCollectCoin& signal);
    void Handler_BallRevive();

    engine::Routine ShowBonusHeart(int value);
    engine::Routine ShowBonusCoin(int value);
    engine::Routine ShowBonusMagnet();

    // Announced amounts not credited yet.
    int PendingCount() const { return static_cast<int>(pending_.size()); }

  private:
    struct Pending {
        int id;
        CurrencyType type;
        int value;
    };
    int AddPending(CurrencyType type, int value);
    // Fires the completion for a pending credit; false when it was already made.
    bool Complete(int id);
    void Credit(const Pending& credit);
    void CreditAllPending();
    void ShowPanel(engine::ObjectHandle& icon, const std::string& text);
    void HidePanel(engine::ObjectHandle& icon);
    void FadeCounter(float alpha, float seconds, bool hideAfter);
    static void SetShown(engine::ObjectHandle& object, bool shown);

    std::vector<Pending> pending_;
    int nextId_ = 0;
    bool subscribed_ = false;
    engine::TweenHandle counterFade_;
    engine::TweenHandle magnetGrow_;
};

}  // namespace game
