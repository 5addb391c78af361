/*
 * Defines small value types that each carry the facts of one gameplay event, such as input,
 * damage, coins, camera moves or a changed setting. The type itself tells events apart, so those
 * without data are empty structs. Types with data are built through a constructor, and the ones
 * that accept a single argument are explicit, so a bare number never turns into a signal by
 * itself.
 */
#pragma once

#include "engine/math/Math.h"
#include "game/core/SharedEnums.h"

// Signals of the gameplay scene, declared by GameInstaller; SignalChangeCurrency is also
// declared by MenuInstaller and SignalChangeSkin by SagaInstaller. Constructor parameters follow the
// documented construction order, which is not always the field order.

namespace game {

struct SignalStartGame {
    enum class STATE {
        LoadSceen = 0,
        StartZoomOut = 1,
        CompleteZoomOut = 2,
        NeedShowBonusHeart = 3,
        CompleteShowBonusHeart = 4,
        NeedShowBonusCoin = 5,
        CompleteShowBonusCoin = 6,
        CompleteShowLevelProgress = 7,
        FirstMove = 8,
    };
    // Has no default, but the constructor asks for it, so a signal is never built with an unset
    // state.
    STATE state;
    int value = 0;
    SignalStartGame(STATE state_, int value_) : state(state_), value(value_) {}
};

struct SignalJumpInput {
    float Director = 1;
    explicit SignalJumpInput(float director) : Director(director) {}
};

// Director is a whole number here but a float in SignalJumpInput, so 0.5 passed to this
// constructor would arrive as 0.
struct SignalMoveInput {
    int Director = 0;
    explicit SignalMoveInput(int director) : Director(director) {}
};

struct CheckPointActive {
    engine::Vector3 Position;
    bool IsRealCheckPoint = false;
    CheckPointActive(engine::Vector3 position, bool isRealCheckPoint)
        : Position(position), IsRealCheckPoint(isRealCheckPoint) {}
};

struct BallHurt {
    int Dame = 0;
    float PosXCollision = 0;
    bool IsJumpReserver = false;
    // The three parameters convert into one another implicitly, so swapped arguments still
    // compile; the order to keep is Dame, PosXCollision, IsJumpReserver.
    BallHurt(int dame, float posXCollision, bool isJumpReserver)
        : Dame(dame), PosXCollision(posXCollision), IsJumpReserver(isJumpReserver) {}
};

struct BallDie {};
struct SignalUserLostHeart {};
struct CallRevivePopup {};
struct BallRevived {};

struct BallPush {
    float Thrust = 0;
    explicit BallPush(float thrust) : Thrust(thrust) {}
};

struct BallCollisionWater {
    bool IsEnter = false;
    float BoundMaxY = 0;
    int WaterDame = 0;
    BallCollisionWater(bool isEnter, float boundMaxY, int waterDame)
        : IsEnter(isEnter), BoundMaxY(boundMaxY), WaterDame(waterDame) {}
};

struct EnemyDie {
    int Reward = 0;
    engine::Vector3 Position;
    EnemyDie(int reward, engine::Vector3 position) : Reward(reward), Position(position) {}
};

struct SignalBossHurt {};

struct SignalBossHPChange {
    bool isStartHeart = false;
    int Heart = 0;
    // Takes the heart count first although the flag is the first field: (3) gives Heart 3 with
    // isStartHeart false, and (3, true) sets both.
    explicit SignalBossHPChange(int currentHeart, bool isStartHeart_ = false)
        : isStartHeart(isStartHeart_), Heart(currentHeart) {}
};

struct SignalBossDropCoin {
    engine::Vector3 posi;
    int number = 0;
    SignalBossDropCoin(engine::Vector3 position, int number_) : posi(position), number(number_) {}
};

struct FlyToFinishEvent {
    engine::Vector2 PosFinish;
    explicit FlyToFinishEvent(engine::Vector2 posFinish) : PosFinish(posFinish) {}
};

struct SignalControlFinishGate {
    float delayTime = 0;
    bool isClose = false;
    // The flag comes first here and second among the fields: (true, 0.5f) gives isClose true and
    // delayTime 0.5, while (0.5f, true) would still compile and give delayTime 1.
    SignalControlFinishGate(bool isClose_, float delayTime_) : delayTime(delayTime_), isClose(isClose_) {}
};

struct CutScene {
    CutSceneState cutSceneState;
    explicit CutScene(CutSceneState state) : cutSceneState(state) {}
};

struct ZoomCameraSignal {
    float TargetZoom = 0;
    float TimeZoom = 0;
    // Both values are floats, so the compiler cannot catch them swapped: the target zoom comes
    // first, then the time.
    ZoomCameraSignal(float targetZoom, float timeZoom) : TargetZoom(targetZoom), TimeZoom(timeZoom) {}
};

struct SignalShakeCamera {
    float intensity = 0;
    float time = 0;
    SignalShakeCamera(float intensity_, float time_) : intensity(intensity_), time(time_) {}
};

struct SignalUpdateUIHeart {
    int Heart = 0;
    int Blood = 0;
    SignalUpdateUIHeart(int heart, int blood) : Heart(heart), Blood(blood) {}
};

struct SignalCollectCoinIngame {
    enum class State { None = 0, Create = 1, Collected = 2 };
    int coin = 0;
    engine::Vector3 position;
    int IndexInparent = 0;
    State StateCoin = State::None;
    SignalCollectCoinIngame(int number, engine::Vector3 position_, int indexInParent, State stateCoin)
        : coin(number), position(position_), IndexInparent(indexInParent), StateCoin(stateCoin) {}
    // Describes a coin by index and state alone: coin stays 0 and position keeps its type's
    // default, so neither tells a handler an amount or a place.
    SignalCollectCoinIngame(int indexInParent, State stateCoin)
        : IndexInparent(indexInParent), StateCoin(stateCoin) {}
};

struct SignalAutoCollectCoin {
    bool isAutoCollect = false;
    explicit SignalAutoCollectCoin(bool autoCollect) : isAutoCollect(autoCollect) {}
};

struct SignalBallTriggerElement {
    enum class Type { None = 0, Coin = 1, TV = 2 };
    Type type;
    explicit SignalBallTriggerElement(Type type_) : type(type_) {}
};

struct SignalChangeCurrency {
    CurrencyType type;
    int value = 0;
    SignalChangeCurrency(CurrencyType type_, int value_) : type(type_), value(value_) {}
};

struct SignalChangeSkin {};

struct SignalChangeSetting {
    SettingType type;
    bool isOn = false;
    SignalChangeSetting(SettingType type_, bool isOn_) : type(type_), isOn(isOn_) {}
};

}  // namespace game
