/*
 * Runs one play of a level from building the map to leaving the scene, mostly by answering
 * signals. Initialize chooses the level and its world, builds the map, subscribes the handlers and
 * resets the counters; Dispose removes the same subscriptions. A death leads through
 * OnCallRevivePopup either to a loss or to BallRevived, which comes back to OnBallRevived to
 * rebuild the map around the stored checkpoint. Posts in the rebuilt map read that checkpoint from
 * here, so it stays set after a revive.
 */
#include "game/level/GameController.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallMovement.h"
#include "game/economy/BonusInGame.h"
#include "game/level/CreateMap.h"
#include "game/services/IAnalytic.h"
#include "game/progression/LevelConfig.h"
#include "game/level/MapFactory.h"
#include "game/sound/SoundManager.h"
#include "game/economy/UserCoinInGame.h"

namespace game {

GameController::GameController(engine::DiContainer& container)
    : createMap_(container.Resolve<CreateMap>()),
      signalBus_(container.Resolve<engine::SignalBus>()),
      bonusInGame_(container.Resolve<BonusInGame>()),
      ballMovement_(container.Resolve<BallMovement>()),
      levelConfig_(container.Resolve<LevelConfig>()),
      soundManager_(container.Resolve<SoundManager>()),
      analytic_(container.Resolve<IAnalytic>()),
      userCoinInGame_(container.Resolve<UserCoinInGame>()),
      runtime_(container.Resolve<engine::Runtime>()) {}

// Worlds alternate in blocks of 20 levels: level 20 gives 19 / 20 = 0, Grass, and level 21 gives
// 1, Factory. Level 160 gives 7, still Factory, and from level 161 on the answer is Grass.
GameStatic::TYPEMAP GameController::MapTypeOf(int level) {
    const int n = level - 1;
    if (n > 159) return GameStatic::TYPEMAP::Grass;
    return (n / 20) % 2 == 0 ? GameStatic::TYPEMAP::Grass : GameStatic::TYPEMAP::Factory;
}

std::string GameController::EventName(const char* suffix) const {
    return "Level_" + std::to_string(GameStatic::CUR_LEVEL) + suffix;
}

MapFactory* GameController::currentMap() const {
    return currentMap_.Get();
}

void GameController::BuildMap() {
    MapFactory* map = createMap_.CreateLevel(GameStatic::CUR_LEVEL);
    // The handle pairs the map with its object's Life, so users of the map go through Get() and
    // test the result for null.
    currentMap_ =
        map ? engine::Handle<MapFactory>(map, map->gameObject().Life()) : engine::Handle<MapFactory>();
}

void GameController::Initialize() {
    // Zero counts as no level chosen yet, and the player's LEVEL is used instead.
    if (GameStatic::CUR_LEVEL == 0) GameStatic::CUR_LEVEL = GameStatic::LEVEL;
    // A draw given through SetRandom before this call is kept. Otherwise level 3, for example, is
    // seeded with 4.
    if (!random_) {
        auto engineState =
            std::make_shared<std::minstd_rand>(static_cast<unsigned>(GameStatic::CUR_LEVEL) + 1u);
        // Copies of the function share one generator through the pointer, so they continue a
        // single sequence.
        random_ = [engineState] { return std::uniform_int_distribution<int>(0, 9999)(*engineState); };
    }
    bonusInGame_.StartGame();
    // The level number's world first, so the terrain built with the map already knows it; a map that
    // names its own world overrides it below (and its terrain reads that from the map).
    GameStatic::CURRENT_TYPE_MAP = MapTypeOf(GameStatic::CUR_LEVEL);
    BuildMap();
    // A map may name its world; test maps do, to be played in either.
    const MapFactory* map = currentMap_.Get();
    GameStatic::CURRENT_TYPE_MAP = map && map->world ? *map->world : MapTypeOf(GameStatic::CUR_LEVEL);

    // Each subscription here needs its matching line in Dispose, or the bus would keep calling a
    // controller that is gone.
    signalBus_.Subscribe<FinishEvent>(this, &GameController::OnFinish);
    signalBus_.Subscribe<CallRevivePopup>(this, &GameController::OnCallRevivePopup);
    signalBus_.Subscribe<SignalJumpInput>(this, &GameController::OnJumpInput);
    signalBus_.Subscribe<SignalMoveInput>(this, &GameController::OnMoveInput);
    signalBus_.Subscribe<CheckPointActive>(this, &GameController::OnCheckPoint);
    signalBus_.Subscribe<BallRevived>(this, &GameController::OnBallRevived);
    signalBus_.Subscribe<SignalStartGame>(this, &GameController::OnStartGame);
    signalBus_.Subscribe<SignalUserLostHeart>(this, &GameController::OnUserLostHeart);
    signalBus_.Subscribe<SignalCollectCoinIngame>(this, &GameController::OnCollectCoin);
    signalBus_.Subscribe<BallHurt>(this, &GameController::OnBallHurt);
    signalBus_.Subscribe<SignalChangeSetting>(this, &GameController::OnChangeSetting);

    // Cleared after the map is built, so a coin counts as remaining only if it announces itself
    // after this point.
    listIndexCoinExist_.clear();
    numberStar_ = DEFAULT_STAR;
    isReduceStarByHurt_ = false;
    analytic_.LogEvent(EventName("_StartGame"));
    isRevived_ = false;
    GameStatic::IS_LOSE_HEART = false;
}

void GameController::Dispose() {
    signalBus_.Unsubscribe<FinishEvent>(this, &GameController::OnFinish);
    signalBus_.Unsubscribe<CallRevivePopup>(this, &GameController::OnCallRevivePopup);
    signalBus_.Unsubscribe<SignalJumpInput>(this, &GameController::OnJumpInput);
    signalBus_.Unsubscribe<SignalMoveInput>(this, &GameController::OnMoveInput);
    signalBus_.Unsubscribe<CheckPointActive>(this, &GameController::OnCheckPoint);
    signalBus_.Unsubscribe<BallRevived>(this, &GameController::OnBallRevived);
    signalBus_.Unsubscribe<SignalStartGame>(this, &GameController::OnStartGame);
    signalBus_.Unsubscribe<SignalUserLostHeart>(this, &GameController::OnUserLostHeart);
    signalBus_.Unsubscribe<SignalCollectCoinIngame>(this, &GameController::OnCollectCoin);
    signalBus_.Unsubscribe<BallHurt>(this, &GameController::OnBallHurt);
    signalBus_.Unsubscribe<SignalChangeSetting>(this, &GameController::OnChangeSetting);
}

// From 3 stars, a hurt leaves 2 and a coin left behind leaves 1. Emptying the list stops a second
// call from charging for the same coins again.
int GameController::NumberStar() {
    if (!listIndexCoinExist_.empty()) {
        numberStar_ -= 1;
        listIndexCoinExist_.clear();
    }
    return numberStar_;
}

void GameController::FirstInput() {
    if (isStartGame_) return;
    // Set before firing, so an input arriving while the signal is being handled does not start the
    // game twice.
    isStartGame_ = true;
    signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::FirstMove, 0));
}

void GameController::OnJumpInput() {
    FirstInput();
}
void GameController::OnMoveInput() {
    FirstInput();
}

void GameController::OnStartGame(const SignalStartGame& signal) {
    // FirstInput's own FirstMove signal also arrives here and is dropped; the music waits for the
    // zoom-out.
    if (signal.state != SignalStartGame::STATE::StartZoomOut) return;
    const bool isBoss = levelConfig_.IsBossLevel(GameStatic::CUR_LEVEL);
    // A delay of 0 makes FinishLevel hide the gate at once, before the fight.
    if (isBoss) signalBus_.Fire(SignalControlFinishGate(true, 0));
    if (isBoss) {
        currentAudioClip_ = soundManager_.setting().soundClip.backGroundBoss;
    } else {
        const int r = random_();
        const bool factory = GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory;
        // The remainder picks the track: a draw of 1234 gives 1234 % 2 = 0 in the Factory world
        // and 1234 % 8 = 2 in the Grass world.
        currentAudioClip_ = soundManager_.LoadClip(factory ? "Music/NhaMay/" + std::to_string(r % 2)
                                                           : "Music/DongCo/" + std::to_string(r % 8));
    }
    soundManager_.PlayMusic(currentAudioClip_, 1.0f, true);
}

void GameController::OnChangeSetting(const SignalChangeSetting& signal) {
    if (signal.type != SettingType::MUSIC) return;
    if (signal.isOn) {
        // The clip chosen in OnStartGame is kept, so switching music back on plays the same track
        // rather than drawing a new one.
        soundManager_.PlayMusic(currentAudioClip_, 1.0f, true);
    } else {
        soundManager_.StopMusic();
    }
}

void GameController::OnCollectCoin(const SignalCollectCoinIngame& signal) {
    if (signal.StateCoin == SignalCollectCoinIngame::State::Create) {
        listIndexCoinExist_.push_back(signal.IndexInparent);
    } else if (signal.StateCoin == SignalCollectCoinIngame::State::Collected) {
        // Removes one entry per collected coin; an index that is not listed is ignored.
        auto found = std::find(listIndexCoinExist_.begin(), listIndexCoinExist_.end(), signal.IndexInparent);
        if (found != listIndexCoinExist_.end()) listIndexCoinExist_.erase(found);
    }
}

void GameController::OnBallHurt() {
    // Only the first hurt costs a star, however many follow.
    if (isReduceStarByHurt_) return;
    isReduceStarByHurt_ = true;
    numberStar_ -= 1;
}

void GameController::OnCheckPoint(const CheckPointActive& signal) {
    isCheckPoint_ = true;
    posCheckPoint_ = signal.Position;
}

void GameController::OnUserLostHeart() {
    signalBus_.Fire<BallDie>();
}

void GameController::OnCallRevivePopup() {
    if (!isCheckPoint_) {
        // OnFinish only logs a loss and returns, so the scene transfer has to be requested here as
        // well.
        signalBus_.Fire(FinishEvent(false, GameStatic::CUR_LEVEL, 0, 0, userCoinInGame_.GoldCollect, true));
        signalBus_.Fire(
            SignalTransferScene(GameStatic::SCENE_NAME::SampleScene, GameStatic::SCENE_NAME::MainMenu));
        return;
    }
    // Every level's bonuses grant free revival (BonusInGame.BonusFreeRevive), so no video is offered.
    if (GameStatic::HEART <= 0) GameStatic::HEART = 1;
    // The hearts are topped up to at least 1 before this signal, so its listeners already see a
    // ball that can live.
    signalBus_.Fire<BallRevived>();
}

void GameController::OnBallRevived() {
    // A boss level keeps its map as it stands; other levels are destroyed and built afresh. The
    // world picked in Initialize is not chosen again.
    if (!levelConfig_.IsBossLevel(GameStatic::CUR_LEVEL)) {
        if (MapFactory* map = currentMap_.Get()) runtime_.Destroy(map->gameObject());
        BuildMap();
    }
    isRevived_ = true;
    // Comes last, so the new map has been requested before the ball is put at the checkpoint.
    ballMovement_.MoveToCheckPoint(posCheckPoint_);
}

void GameController::OnFinish(const FinishEvent& signal) {
    if (!signal.IsVictory) {
        analytic_.LogEvent(EventName("_Lose"));
        return;
    }
    analytic_.LogEvent(EventName("_Win"));
    // Winning an earlier level only steps CUR_LEVEL: with LEVEL at 7, a win on 3 leads to 4. A win
    // on the newest level goes through GameStatic to advance the player's own progress.
    if (GameStatic::CUR_LEVEL < GameStatic::LEVEL) {
        GameStatic::CUR_LEVEL += 1;
    } else {
        GameStatic::SET_LEVEL(GameStatic::CUR_LEVEL);
        GameStatic::INCREASE_LEVEL(START_LEVEL, MAX_LEVEL, false);
    }
    signalBus_.Fire(
        SignalTransferScene(GameStatic::SCENE_NAME::SampleScene, GameStatic::SCENE_NAME::MainMenu));
}

}  // namespace game
