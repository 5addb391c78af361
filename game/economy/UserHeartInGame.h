#pragma once

#include "engine/di/Lifecycle.h"

namespace engine {
class DeviceServices;
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class BonusInGame;
struct BallHurt;
struct BallRevived;
struct SignalChangeCurrency;
struct SignalStartGame;

// The heart and blood model of a level: each heart holds three blood points; hits take blood, and
// when a heart's blood is gone a heart is spent. Losing a heart with hearts left asks for a death
// and a revive (SignalUserLostHeart); spending the last one kills the ball (BallDie). Every hit shakes
// the device when the vibration setting is on. Hearts granted in the level (the start bonus, a TV
// item) pass through the bonus display and are credited when it has shown them.
class UserHeartInGame : public engine::IInitializable, public engine::ILateDisposable {
  public:
    static constexpr int HeartBase = 1;
    static constexpr int FULL_BLOOD = 3;

    // The hearts a level is played with: the balance, but never fewer than one.
    static int HeartsToPlay();

    explicit UserHeartInGame(engine::DiContainer& container);
    void Initialize() override;
    void LateDispose() override;

    int HeartBonus = 0;
    int Blood = FULL_BLOOD;

    void BallHurtCallBack(const BallHurt& signal);
    void BallRevivedCallBack(const BallRevived& signal);
    void Handler_StartGame(const SignalStartGame& signal);
    void Handler_ChangeCurrency(const SignalChangeCurrency& signal);
    void SubHeart(int count);

  private:
    void CalculateStartGame();
    void UpdateUI();

    engine::SignalBus& signalBus_;
    BonusInGame* bonusInGame_ = nullptr;
    engine::DeviceServices* device_ = nullptr;
};

}  // namespace game
