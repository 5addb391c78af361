/*
 * Moves the heart balance and the level's blood together and tells the screen after each change. A
 * hit lowers Blood, and at 0 SubHeart spends a heart, after which the hearts left decide between
 * BallDie and SignalUserLostHeart. At the end of the zoom-out CalculateStartGame prepares both
 * values and asks for the start bonus, whose completion signal comes back to Handler_StartGame to
 * be credited. The hearts live in the shared GameStatic::HEART, while Blood belongs to this
 * object.
 */
#include "game/economy/UserHeartInGame.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/platform/DeviceServices.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/economy/BonusInGame.h"
#include "game/economy/CurrencyBalance.h"

namespace game {

UserHeartInGame::UserHeartInGame(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()),
      bonusInGame_(container.TryResolve<BonusInGame>()),
      device_(container.TryResolve<engine::DeviceServices>()) {}

int UserHeartInGame::HeartsToPlay() {
    return GameStatic::HEART.Get() > 0 ? GameStatic::HEART.Get() : 1;
}

void UserHeartInGame::Initialize() {
    signalBus_.Subscribe<BallHurt>(this, &UserHeartInGame::BallHurtCallBack);
    signalBus_.Subscribe<BallRevived>(this, &UserHeartInGame::BallRevivedCallBack);
    signalBus_.Subscribe<SignalStartGame>(this, &UserHeartInGame::Handler_StartGame);
    signalBus_.Subscribe<SignalChangeCurrency>(this, &UserHeartInGame::Handler_ChangeCurrency);
}

void UserHeartInGame::LateDispose() {
    signalBus_.Unsubscribe<BallHurt>(this, &UserHeartInGame::BallHurtCallBack);
    signalBus_.Unsubscribe<BallRevived>(this, &UserHeartInGame::BallRevivedCallBack);
    signalBus_.Unsubscribe<SignalStartGame>(this, &UserHeartInGame::Handler_StartGame);
    signalBus_.Unsubscribe<SignalChangeCurrency>(this, &UserHeartInGame::Handler_ChangeCurrency);
}

void UserHeartInGame::UpdateUI() {
    signalBus_.Fire(SignalUpdateUIHeart(GameStatic::HEART.Get(), Blood));
}

void UserHeartInGame::Handler_StartGame(const SignalStartGame& signal) {
    using STATE = SignalStartGame::STATE;
    if (signal.state == STATE::CompleteZoomOut) {
        CalculateStartGame();
    } else if (signal.state == STATE::CompleteShowBonusHeart) {
        CurrencyBalance::Credit(GameStatic::HEART, signal.value);
        UpdateUI();
    }
}

void UserHeartInGame::CalculateStartGame() {
    Blood = FULL_BLOOD;
    // A level is never started without a heart.
    GameStatic::HEART.Set(HeartsToPlay());
    HeartBonus = bonusInGame_ ? bonusInGame_->BonusHeart : 0;
    const int target = HeartBase + HeartBonus;
    // The bonus tops the balance up to the target and is not added to it. With a bonus of 2 the
    // target is 3, so a player with 1 heart is given 2 and one with 5 gets none. In that case the
    // completion is still fired, with 0, so its listeners hear it either way.
    if (HeartBonus > 0 && GameStatic::HEART.Get() < target)
        signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::NeedShowBonusHeart, target - GameStatic::HEART.Get()));
    else
        signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusHeart, 0));
    UpdateUI();
}

void UserHeartInGame::Handler_ChangeCurrency(const SignalChangeCurrency& signal) {
    // Only gains are announced; a spend or a zero change needs no display.
    if (signal.type != CurrencyType::Heart || signal.value <= 0) return;
    signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::NeedShowBonusHeart, signal.value));
}

void UserHeartInGame::BallHurtCallBack(const BallHurt& signal) {
    // Wide and kept to one heart's blood, so the blood shown runs from 0 to 3 whatever the damage.
    Blood = static_cast<int>(std::clamp(static_cast<long long>(Blood) - signal.Dame, 0LL,
                                        static_cast<long long>(FULL_BLOOD)));
    if (Blood <= 0) {
        // SubHeart refills Blood when hearts remain, so damage beyond the current heart is not
        // carried over. With 2 hearts, 1 blood and 2 damage, Blood stops at 0, one heart is left
        // with 3 blood, and SignalUserLostHeart follows.
        if (GameStatic::HEART.Get() > 0) SubHeart(1);
        if (GameStatic::HEART.Get() <= 0)
            signalBus_.Fire(BallDie());
        else
            signalBus_.Fire(SignalUserLostHeart());
    }
    UpdateUI();
    if (device_ && GameStatic::VIBRATION) device_->Vibrate();
}

void UserHeartInGame::SubHeart(int count) {
    const int left = GameStatic::HEART.Get() - count;
    // A count above the balance ends at 0 hearts, not below.
    if (left <= 0) {
        GameStatic::HEART.Set(0);
        Blood = 0;
    } else {
        GameStatic::HEART.Set(left);
        Blood = FULL_BLOOD;
    }
    GameStatic::IS_LOSE_HEART = true;
}

void UserHeartInGame::BallRevivedCallBack(const BallRevived&) {
    // After the last heart was spent this gives one back; a balance above 0 stays as it is.
    GameStatic::HEART.Set(HeartsToPlay());
    Blood = FULL_BLOOD;
    UpdateUI();
}

}  // namespace game
