#include "game/economy/UserHeartInGame.h"

#include "engine/di/DiContainer.h"
#include "game/economy/BonusInGame.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"

namespace game {

UserHeartInGame::UserHeartInGame(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()), bonusInGame_(container.TryResolve<BonusInGame>()) {}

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
        GameStatic::HEART.Set(GameStatic::HEART.Get() + signal.value);
        UpdateUI();
    }
}

void UserHeartInGame::CalculateStartGame() {
    Blood = FULL_BLOOD;
    // A level is never started without a heart.
    GameStatic::HEART.Set(HeartsToPlay());
    HeartBonus = bonusInGame_ ? bonusInGame_->BonusHeart : 0;
    const int target = HeartBase + HeartBonus;
    if (HeartBonus > 0 && GameStatic::HEART.Get() < target)
        signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::NeedShowBonusHeart, target - GameStatic::HEART.Get()));
    else
        signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusHeart, 0));
    UpdateUI();
}

void UserHeartInGame::Handler_ChangeCurrency(const SignalChangeCurrency& signal) {
    if (signal.type != CurrencyType::Heart) return;
    signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::NeedShowBonusHeart, signal.value));
}

void UserHeartInGame::BallHurtCallBack(const BallHurt& signal) {
    Blood -= signal.Dame;
    if (Blood <= 0) {
        if (GameStatic::HEART.Get() > 0) SubHeart(1);
        if (GameStatic::HEART.Get() <= 0)
            signalBus_.Fire(BallDie());
        else
            signalBus_.Fire(SignalUserLostHeart());
    }
    UpdateUI();
}

void UserHeartInGame::SubHeart(int count) {
    const int left = GameStatic::HEART.Get() - count;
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
    GameStatic::HEART.Set(HeartsToPlay());
    Blood = FULL_BLOOD;
    UpdateUI();
}

}  // namespace game
