#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class DiContainer;
class GameObject;
}  // namespace engine

namespace game {

class DailyRewardController;
class PopupController;

// The hub's daily reward button: opens the popup, and its notice icon shows while today's reward is
// open (looked at again whenever the controller re-evaluates, midnight included).
class BtnDailyReward_MainMenu : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::GameObject* objNotice = nullptr;
    DailyRewardController* controller = nullptr;
    PopupController* popups = nullptr;

    // The button with its notice under `parent` (a hub canvas object), at `position`.
    static BtnDailyReward_MainMenu& Create(engine::GameObject& parent, engine::Vector2 position);
    // The hub's first step: on the first visit of a run, the popup opens when the reward is open.
    // True when it opened.
    static bool ShowOnFirstVisit(engine::DiContainer& container);
    // Another run starts (tests).
    static void ForgetFirstVisit() { visited_ = false; }

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void UpdateNotice();

  private:
    void Listen();
    inline static bool visited_ = false;
    int listener_ = -1;
};

}  // namespace game
