#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/math/Math.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class BonusInGame;
class ICoinTextEffects;
struct EnemyDie;
struct SignalChangeCurrency;
struct SignalCollectCoinIngame;
struct SignalStartGame;

// The coins of one level: pick-ups and enemy rewards, with the level's coin bonus, counted and shown
// floating where they were earned; coins granted inside the level (a TV item) go through the bonus
// display and reach the balance when it has shown them. The coins picked up are not banked here: a
// won level's FinishEvent carries them.
class UserCoinInGame : public engine::IInitializable, public engine::ILateDisposable {
  public:
    explicit UserCoinInGame(engine::DiContainer& container);
    void Initialize() override;
    void LateDispose() override;

    // Coins earned in the level, bonus included, and the number of pick-ups and rewards that earned any.
    int CoinCollect = 0;
    int GoldCollect = 0;
    // The level's coin bonus in percent, read at the first pick-up.
    int percentCoinBonus = 0;
    bool getBonus = false;

    void OnCollectCoin(const SignalCollectCoinIngame& signal);
    void OnEnemyDie(const EnemyDie& signal);
    void Handler_ChangeCurrency(const SignalChangeCurrency& signal);
    void Handler_StartGame(const SignalStartGame& signal);

    // Adds `value` plus the level's bonus (halves rounding to even); 0 or less after the bonus counts
    // for nothing and shows nothing.
    void AddCoin(int value, engine::Vector3 position);
    // `value` with a bonus of `percent`, worked out wide: the product of two ints cannot overflow.
    static long long WithBonus(int value, int percent);

  private:
    engine::SignalBus& signalBus_;
    BonusInGame* bonusInGame_ = nullptr;
    ICoinTextEffects* coinTexts_ = nullptr;
};

}  // namespace game
