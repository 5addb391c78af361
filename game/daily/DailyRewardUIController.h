#pragma once

#include <vector>

#include "game/ui/popup/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DailyItemUI;
class DailyRewardController;
class SkinController;
class TimeCountDown;

// The daily reward popup: a tile per day of the cycle (the last one larger), the claim button while
// today's reward is open, and the countdown to the next one once it is taken. Its widgets are built
// by code when it is created.
class DailyRewardUIController : public Popup {
  public:
    std::vector<DailyItemUI*> itemDailyRewards;
    engine::GameObject* groupBtns = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::GameObject* timeNextReward = nullptr;
    TimeCountDown* txtRemainTime = nullptr;
    DailyRewardController* controller = nullptr;
    SkinController* skinController = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    void Claim();

  private:
    void Build();
    bool built_ = false;
    bool started_ = false;
    int claimListener_ = -1;
};

}  // namespace game
