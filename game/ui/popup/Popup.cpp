/*
 * Opens and closes a popup by scaling its panel and fading its background in real time. Show leads
 * through Showing to Shown, and Hide through Hiding to Hidden, after which the object is
 * deactivated. The canClose flag is the gate: it is true only once the opening has finished, and
 * Hide returns at once without it. Subclasses and callers hook in through the completion actions
 * and OnClosedPopup.
 */
#include "game/ui/popup/Popup.h"

#include "game/ui/popup/PopupFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNavigationScope.h"
#include "game/services/IAnalytic.h"
#include "game/sound/SoundManager.h"

namespace game {

void Popup::Register(engine::ComponentRegistry& registry) {
    Fields<Popup>(registry, "Popup");
}

void Popup::Inject(engine::DiContainer& container) {
    soundManager = container.TryResolve<SoundManager>();
    analytic = container.TryResolve<IAnalytic>();
}

void Popup::OnDestroy() {
    RemoveCloseListener();
}

void Popup::KillAnimation() {
    panelTween_.Kill();
    backgroundTween_.Kill();
}

void Popup::FadeBackground(engine::Color from, engine::Color to) {
    if (background == nullptr) return;
    // The start colour is set directly, so the fade does not begin from whatever an earlier one
    // left.
    background->color = from;
    engine::Image* image = background;
    backgroundTween_ = runtime()
                           .tweens()
                           .To<engine::Color>([image] { return image->color; },
                                              [image](engine::Color c) { image->color = c; }, to, timeShowAnimation)
                           .SetEase(engine::Ease::Linear)
                           .SetRealTime()
                           .SetOwner(Owner());
}

void Popup::Show(std::function<void()> completeAction) {
    // The keyboard and the pad walk the open popup's buttons, and nothing under it.
    if (gameObject().GetComponent<engine::UiNavigationScope>() == nullptr)
        gameObject().AddComponent<engine::UiNavigationScope>();
    // Tweens left from an earlier show or hide would fight the new ones over scale and colour.
    KillAnimation();
    canClose = false;
    state_ = State::Showing;
    FadeBackground(startColor, endColor);
    gameObject().SetActive(true);
    RemoveCloseListener();
    // Without a panel there is nothing to scale, so the popup counts as shown before this call
    // returns.
    if (popup == nullptr) {
        Shown(completeAction);
        return;
    }
    popup->SetLocalScale(startSCale);
    panelTween_ = engine::DoScale(runtime().tweens(), *popup, endSCale, timeShowAnimation)
                      .SetEase(easeShow)
                      .SetRealTime()
                      .SetOwner(Owner())
                      .OnComplete([this, completeAction] { Shown(completeAction); });
}

void Popup::Shown(const std::function<void()>& completeAction) {
    panelTween_ = {};
    AddCloseListener();
    // Set before the action runs, so the action itself may call Hide().
    canClose = true;
    state_ = State::Shown;
    if (completeAction) completeAction();
}

void Popup::Hide(std::function<void()> completeAction) {
    // Drops a hide that comes during opening, or a second one during closing; its completeAction
    // is not called either.
    if (!canClose) return;
    canClose = false;
    state_ = State::Hiding;
    KillAnimation();
    RemoveCloseListener();
    FadeBackground(endColor, startColor);
    if (popup == nullptr) {
        Closed(completeAction);
        return;
    }
    popup->SetLocalScale(endSCale);
    panelTween_ = engine::DoScale(runtime().tweens(), *popup, startSCale, timeShowAnimation)
                      .SetEase(easeHide)
                      .SetRealTime()
                      .SetOwner(Owner())
                      .OnComplete([this, completeAction] { Closed(completeAction); });
}

void Popup::Closed(const std::function<void()>& completeAction) {
    panelTween_ = {};
    state_ = State::Hidden;
    if (completeAction) completeAction();
    OnClosedPopup();
    // Comes last, so the action and OnClosedPopup still run on an active object.
    gameObject().SetActive(false);
}

void Popup::AddCloseListener() {
    if (btnClose == nullptr) return;
    // Adding twice would make one press run the handler twice.
    RemoveCloseListener();
    closeListener_ = btnClose->onClick.AddListener([this] {
        // Only a shown popup answers: one that is showing or hiding ignores the press.
        if (!canClose) return;
        OnCloseButton();
        PlayClickButton();
        Hide();
    });
}

void Popup::RemoveCloseListener() {
    if (btnClose != nullptr && closeListener_ >= 0) btnClose->onClick.RemoveListener(closeListener_);
    // -1 stands for no listener, which makes a repeated removal harmless.
    closeListener_ = -1;
}

void Popup::PlayClickButton() {
    if (soundManager != nullptr) soundManager->PlayEffect(soundManager->soundClips().Click, 1.0f, false);
}

}  // namespace game
