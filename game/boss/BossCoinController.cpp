/*
 * Reuses the coins placed in the active scene for the boss's drops. Each drop signal walks the
 * gathered list in order, sending coins out until the signal's number is met and deactivating the
 * others. The list is built on demand and held through weak handles, so it outlives a level
 * without keeping its coins.
 */
#include "game/boss/BossCoinController.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/pickups/Coin.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {
constexpr const char* COIN_TAG = "Coin";
}

BossCoinController::BossCoinController(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()),
      runtime_(container.Resolve<engine::Runtime>()),
      soundManager_(container.TryResolve<SoundManager>()) {}

void BossCoinController::Initialize() {
    signalBus_.Subscribe<SignalBossDropCoin>(this, &BossCoinController::OnDropCoin);
    subscribed_ = true;
}

void BossCoinController::LateDispose() {
    // Skipped when Initialize never ran or the bus has already been disposed.
    if (subscribed_ && !signalBus_.IsDisposed())
        signalBus_.Unsubscribe<SignalBossDropCoin>(this, &BossCoinController::OnDropCoin);
    subscribed_ = false;
}

void BossCoinController::Gather() {
    coins_.clear();
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
        // An inactive object hides its whole subtree from the walk, so coins that are switched off
        // are not gathered.
        if (!object.activeInHierarchy()) return;
        if (object.CompareTag(COIN_TAG))
            if (Coin* coin = object.GetComponent<Coin>()) coins_.push_back({coin, object.Life()});
        for (const auto& child : object.children()) walk(*child);
    };
    for (const auto& root : runtime_.activeScene().roots()) walk(*root);
}

void BossCoinController::OnDropCoin(const SignalBossDropCoin& signal) {
    bool any = false;
    for (const auto& coin : coins_) any = any || coin.IsAlive();
    // One living coin is enough to keep the list. Gathering again at each drop would lose the
    // coins hidden by the drop before.
    if (!any) Gather();
    if (signal.number > 0 && soundManager_)
        soundManager_->PlayEffect(soundManager_->soundClips().RainCoin, 1, false);
    int i = 0;
    for (const auto& handle : coins_) {
        Coin* coin = handle.Get();
        if (!coin) continue;
        if (i < signal.number)
            coin->DropCoinFromBoss(signal.posi);
        else
            coin->gameObject().SetActive(false);
        // Destroyed coins do not count: with number 2 and the list dead, A, B, C, coins A and B
        // drop and C is hidden.
        ++i;
    }
}

}  // namespace game
