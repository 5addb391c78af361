#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"
#include "engine/di/Lifecycle.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ILevelStars.h"
#include "game/core/ProjectSignals.h"

namespace engine {
class DiContainer;
class Runtime;
class SignalBus;
}  // namespace engine

namespace game {

class BallMovement;
class BonusInGame;
class CreateMap;
class IAnalytic;
class LevelConfig;
class MapFactory;
class SoundManager;
class UserCoinInGame;
struct AudioClip;

// The level controller of the gameplay scene: builds the level, keeps its revive point,
// stars and remaining coins, starts the music, decides revival or loss after a death, records the
// level's analytics and asks for the scene transfer at the end.
class GameController : public engine::IInitializable, public engine::IDisposable, public ILevelStars {
public:
    static constexpr int START_LEVEL = GameStatic::START_LEVEL;
    static constexpr int MAX_LEVEL = GameStatic::MAX_LEVEL;
    static constexpr int DEFAULT_STAR = 3;

    explicit GameController(engine::DiContainer& container);
    void Initialize() override;
    void Dispose() override;

    // The stars earned: one less when a coin was left (the list is emptied by the call).
    int NumberStar() override;

    static GameStatic::TYPEMAP MapTypeOf(int level);

    const std::vector<int>& listIndexCoinExist() const { return listIndexCoinExist_; }
    bool IsCheckPoint() const { return isCheckPoint_; }
    bool IsRevived() const { return isRevived_; }
    engine::Vector3 posCheckPoint() const { return posCheckPoint_; }
    bool isStartGame() const { return isStartGame_; }
    MapFactory* currentMap() const;
    const std::shared_ptr<AudioClip>& currentAudioClip() const { return currentAudioClip_; }

    // The draw of 0..9999 used to pick the music; seeded per level so runs repeat.
    void SetRandom(std::function<int()> draw) { random_ = std::move(draw); }

    void OnFinish(const FinishEvent& signal);
    void OnCallRevivePopup();
    void OnJumpInput();
    void OnMoveInput();
    void OnCheckPoint(const CheckPointActive& signal);
    void OnBallRevived();
    void OnStartGame(const SignalStartGame& signal);
    void OnUserLostHeart();
    void OnCollectCoin(const SignalCollectCoinIngame& signal);
    void OnBallHurt();
    void OnChangeSetting(const SignalChangeSetting& signal);

private:
    void FirstInput();
    void BuildMap();
    std::string EventName(const char* suffix) const;

    CreateMap& createMap_;
    engine::SignalBus& signalBus_;
    BonusInGame& bonusInGame_;
    BallMovement& ballMovement_;
    const LevelConfig& levelConfig_;
    SoundManager& soundManager_;
    IAnalytic& analytic_;
    UserCoinInGame& userCoinInGame_;
    engine::Runtime& runtime_;

    bool isStartGame_ = false;
    std::vector<int> listIndexCoinExist_;
    bool isCheckPoint_ = false;
    bool isRevived_ = false;
    int numberStar_ = DEFAULT_STAR;
    engine::Handle<MapFactory> currentMap_;
    engine::Vector3 posCheckPoint_;
    std::shared_ptr<AudioClip> currentAudioClip_;
    bool isReduceStarByHurt_ = false;
    std::function<int()> random_;
};

}  // namespace game
