#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Button;
class ComponentRegistry;
template <class T>
class FieldList;
class Image;
class Transform;
}  // namespace engine

namespace game {

class IAnalytic;
class SoundManager;

// A window laid over the scene: a backdrop that darkens and a panel that scales in, and out again, on
// real time so it works while the game is paused. One animation runs at a time: a show or hide kills
// the one under way. While showing or hiding (`canClose` false) the popup ignores Hide and its close
// button, so a close pressed twice hides once and the close actions run once.
class Popup : public engine::Component {
  public:
    enum class State { Hidden, Showing, Shown, Hiding };

    engine::Image* background = nullptr;
    engine::Color startColor{3 / 255.0f, 9 / 255.0f, 26 / 255.0f, 0};
    engine::Color endColor{3 / 255.0f, 9 / 255.0f, 26 / 255.0f, 204 / 255.0f};
    engine::Transform* popup = nullptr;
    engine::Vector2 startSCale{0, 0};
    engine::Vector2 endSCale{1, 1};
    float timeShowAnimation = 0.3f;
    engine::Ease easeShow = engine::Ease::OutBack;
    engine::Ease easeHide = engine::Ease::InBack;
    engine::Button* btnClose = nullptr;
    bool canClose = true;

    SoundManager* soundManager = nullptr;
    IAnalytic* analytic = nullptr;

    // Registers the base's fields on a popup type's registration.
    template <class P>
    static engine::FieldList<P>& Fields(engine::ComponentRegistry& registry, const char* name);
    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void OnDestroy() override;

    void Show(std::function<void()> completeAction = {});
    void Hide(std::function<void()> completeAction = {});
    // Runs after the popup is hidden.
    virtual void OnClosedPopup() {}
    void PlayClickButton();

    State state() const { return state_; }

  protected:
    // The close button was pressed on a shown popup, before it hides.
    virtual void OnCloseButton() {}

  private:
    void KillAnimation();
    void Shown(const std::function<void()>& completeAction);
    void Closed(const std::function<void()>& completeAction);
    void AddCloseListener();
    void RemoveCloseListener();
    void FadeBackground(engine::Color from, engine::Color to);

    State state_ = State::Hidden;
    engine::TweenHandle panelTween_;
    engine::TweenHandle backgroundTween_;
    int closeListener_ = -1;
};

}  // namespace game
