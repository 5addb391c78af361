/*
 * Turns bonus requests from the signal bus into timed announcements and answers each with a
 * completion signal that carries the same amount. A request for hearts or coins starts a routine
 * that files the amount in pending_, shows the panel, waits SHOW_TIME and then completes its
 * entry. Disabling or destroying the display completes whatever is left in pending_ at once. Both
 * ways take the entry out of the list before crediting it, which is what keeps an amount from
 * being paid twice. The magnet announcement uses the same panel but has no amount, so it files
 * nothing.
 */
#include "game/economy/UIBonusInGame.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/economy/CurrencyBalance.h"
#include "game/economy/CurrencyTextUI.h"

namespace game {

using STATE = SignalStartGame::STATE;

void UIBonusInGame::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void UIBonusInGame::Awake() {
    if (!signalBus) return;
    signalBus->Subscribe<SignalStartGame>(this, &UIBonusInGame::Handler_StartGame);
    signalBus->Subscribe<SignalAutoCollectCoin>(this, &UIBonusInGame::Handler_AutoCollectCoin);
    signalBus->Subscribe<BallRevived>(this, &UIBonusInGame::Handler_BallRevive);
    // Set only when a bus was there to subscribe to, so OnDestroy can use signalBus without a null
    // check once this flag has passed.
    subscribed_ = true;
}

void UIBonusInGame::Start() {
    for (engine::ObjectHandle* o : {&objBonus, &iconCoin, &iconHeart, &iconMagnet, &bonusMagnet})
        SetShown(*o, false);
    if (CurrencyTextUI* counter = coinPlayer.Get()) counter->gameObject().SetActive(false);
}

void UIBonusInGame::OnDisable() {
    // Stopped with the display, the waits will not end: what they announced is credited now.
    CreditAllPending();
}

void UIBonusInGame::OnDestroy() {
    // After an OnDisable the list is already empty, so this second call credits nothing again.
    CreditAllPending();
    if (!subscribed_) return;
    subscribed_ = false;
    if (signalBus->IsDisposed()) return;
    signalBus->Unsubscribe<SignalStartGame>(this, &UIBonusInGame::Handler_StartGame);
    signalBus->Unsubscribe<SignalAutoCollectCoin>(this, &UIBonusInGame::Handler_AutoCollectCoin);
    signalBus->Unsubscribe<BallRevived>(this, &UIBonusInGame::Handler_BallRevive);
}

void UIBonusInGame::SetShown(engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void UIBonusInGame::Handler_StartGame(const SignalStartGame& signal) {
    // A display that is not running cannot wait out its second; it leaves the amount to the services.
    if (signal.state == STATE::NeedShowBonusHeart) {
        // The answers fired here and below are Complete states, which this handler ignores, so
        // firing them from inside it cannot loop.
        if (isActiveAndEnabled())
            StartRoutine(ShowBonusHeart(signal.value));
        else if (signalBus)
            signalBus->Fire(SignalStartGame(STATE::CompleteShowBonusHeart, signal.value));
    } else if (signal.state == STATE::NeedShowBonusCoin) {
        if (isActiveAndEnabled())
            StartRoutine(ShowBonusCoin(signal.value));
        else if (signalBus)
            signalBus->Fire(SignalStartGame(STATE::CompleteShowBonusCoin, signal.value));
    }
}

void UIBonusInGame::Handler_AutoCollectCoin(const SignalAutoCollectCoin& signal) {
    // No amount hangs on the magnet, so a display that is not running simply drops the
    // announcement.
    if (signal.isAutoCollect && isActiveAndEnabled()) StartRoutine(ShowBonusMagnet());
}

void UIBonusInGame::Handler_BallRevive() {
    // The growth is stopped before the badge is hidden; otherwise the tween would go on scaling a
    // hidden object.
    magnetGrow_.Kill();
    SetShown(bonusMagnet, false);
}

int UIBonusInGame::AddPending(CurrencyType type, int value) {
    // Two announcements may have the same type and value, so each entry gets its own number,
    // starting at 1, and its routine finds it again by that.
    pending_.push_back({++nextId_, type, value});
    return nextId_;
}

bool UIBonusInGame::Complete(int id) {
    auto found =
        std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    // An entry no longer in the list was credited by CreditAllPending, so there is nothing left to
    // do for it.
    if (found == pending_.end()) return false;
    // Copied and erased before the signal goes out: a handler that announces another bonus would
    // push into pending_ and leave `found` dangling.
    const Pending credit = *found;
    pending_.erase(found);
    Credit(credit);
    return true;
}

void UIBonusInGame::Credit(const Pending& credit) {
    if (signalBus && !signalBus->IsDisposed()) {
        signalBus->Fire(SignalStartGame(
            credit.type == CurrencyType::Heart ? STATE::CompleteShowBonusHeart : STATE::CompleteShowBonusCoin,
            credit.value));
        return;
    }
    // The scene's services are gone already (the display outlives them by a moment at an unload):
    // the amount goes to the balance the same way they would have put it there.
    CurrencyBalance::Credit(credit.type == CurrencyType::Heart ? GameStatic::HEART : GameStatic::COIN,
                            credit.value);
}

void UIBonusInGame::CreditAllPending() {
    // The list is emptied before the first credit, so entries added or completed by a signal
    // handler cannot disturb the loop. The clear is needed because a moved-from vector has no
    // guaranteed content.
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (const Pending& credit : pending) Credit(credit);
}

void UIBonusInGame::ShowPanel(engine::ObjectHandle& icon, const std::string& text) {
    SetShown(icon, true);
    SetShown(objBonus, true);
    if (engine::Text* label = txtBonus.Get()) label->SetText(text);
}

void UIBonusInGame::HidePanel(engine::ObjectHandle& icon) {
    SetShown(icon, false);
    SetShown(objBonus, false);
}

engine::Routine UIBonusInGame::ShowBonusHeart(int value) {
    // Filed before the wait, so a display disabled in the middle of the announcement still finds
    // the amount to credit.
    const int id = AddPending(CurrencyType::Heart, value);
    ShowPanel(iconHeart, "+" + std::to_string(value));
    co_await engine::WaitSeconds(SHOW_TIME);
    Complete(id);
    HidePanel(iconHeart);
}

void UIBonusInGame::FadeCounter(float alpha, float seconds, bool hideAfter) {
    // A fade still running is ended first, or two tweens would write the group's alpha against
    // each other.
    counterFade_.Kill();
    engine::CanvasGroup* group = coinPlayerGroup.Get();
    CurrencyTextUI* counter = coinPlayer.Get();
    if (!group || !counter) return;
    engine::GameObject* object = &counter->gameObject();
    counterFade_ = runtime()
                       .tweens()
                       .To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                  alpha, seconds)
                       .SetOwner(Owner())
                       .OnComplete([object, hideAfter] {
                           if (hideAfter) object->SetActive(false);
                       });
}

engine::Routine UIBonusInGame::ShowBonusCoin(int value) {
    const int id = AddPending(CurrencyType::Coin, value);
    // The counter first shows the balance without this bonus, since the credit comes only with
    // Complete below. With 500 coins and a bonus of 100 it shows 500 here and, once the credit is
    // made, 600 in the delayed call.
    if (CurrencyTextUI* counter = coinPlayer.Get()) {
        counter->gameObject().SetActive(true);
        // The fade starts from the alpha the group has at that moment, so it is set to 0 to come
        // in from invisible.
        if (engine::CanvasGroup* group = coinPlayerGroup.Get()) group->alpha = 0;
        FadeCounter(1, COUNTER_FADE_IN, false);
        counter->ShowText(GameStatic::COIN.Get(), false);
    }
    ShowPanel(iconCoin, "+" + std::to_string(value));
    co_await engine::WaitSeconds(SHOW_TIME);
    Complete(id);
    HidePanel(iconCoin);
    auto& tweens = runtime().tweens();
    // Counted from the credit, the counter is refreshed after 0.1 s and starts to fade out 1 s
    // later, at 1.1 s. The second call is made inside the first so that the hold runs from the
    // refresh.
    tweens.DelayedCall(Owner(), COUNT_DELAY, engine::TimeKind::Real, [this] {
        if (CurrencyTextUI* counter = coinPlayer.Get()) counter->ShowText(GameStatic::COIN.Get(), true);
        runtime().tweens().DelayedCall(Owner(), COUNTER_HOLD, engine::TimeKind::Real,
                                       [this] { FadeCounter(0, COUNTER_FADE_OUT, true); });
    });
}

engine::Routine UIBonusInGame::ShowBonusMagnet() {
    ShowPanel(iconMagnet, "");
    co_await engine::WaitSeconds(SHOW_TIME);
    HidePanel(iconMagnet);
    engine::GameObject* badge = bonusMagnet.Get();
    if (!badge) co_return;
    badge->SetActive(true);
    // Scaled to zero before the tween starts, so the badge grows from nothing; OutBack carries it
    // a little past full size before it settles at 1. It stays on after the routine ends, until
    // Handler_BallRevive hides it.
    badge->transform().SetLocalScale({0, 0});
    magnetGrow_.Kill();
    magnetGrow_ = engine::DoScale(runtime().tweens(), badge->transform(), 1.0f, MAGNET_GROW)
                      .SetEase(engine::Ease::OutBack);
}

}  // namespace game
