/*
 * Takes a coin from rocking in place to being collected. Start sets the rocking going and fires a
 * Create signal, except when the level is rebuilt after a revive. SignalAutoCollectCoin switches
 * the sensor child, HandleEvent raises isMoveToBall, and LateUpdate then steps the coin towards
 * the ball. Both contact callbacks end in Collect, where taken_ lets one pickup through until
 * DropCoinFromBoss clears it.
 */
#include "game/pickups/Coin.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"
#include "game/ball/BallRelativePosition.h"
#include "game/camera/EffectControllers.h"
#include "game/camera/EffectPool.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/elements/Pool.h"
#include "game/level/GameController.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

const char* BallTag() {
    return GameStatic::TagName(GameStatic::OBJECT_TAG::Ball);
}

// The frame a coin sound last started in: coins taken together ring once, not twenty times as loud.
struct SoundFrame {
    const engine::Runtime* runtime = nullptr;
    long long frame = -1;
};
// Shared by all coins; the runtime is kept too, since another runtime could be at the same frame
// number.
SoundFrame lastSound;

}  // namespace

// Each service may be absent, so the methods below test the pointer before using it.
void Coin::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    effectPool = container.TryResolve<EffectPool>();
    ballRelativePos = container.TryResolve<BallRelativePosition>();
    gameController = container.TryResolve<GameController>();
    soundManager = container.TryResolve<SoundManager>();
}

void Coin::Awake() {
    // The home position, read before anything moves the coin; DropCoinFromBoss sends it back here.
    originPos = transform().position();
    collider_ = gameObject().GetComponent<engine::Collider2D>();
    if (engine::GameObject* art = gameObject().FindChild(ART_NAME)) art_ = &art->transform();
    if (engine::GameObject* child = gameObject().FindChild(SENSOR_NAME)) {
        sensor = child->Handle();
        child->SetActive(false);
    }
}

float Coin::RockDelay(int level, int indexInParent) {
    // A small integer hash: the same level and place always wait the same.
    std::uint32_t h =
        static_cast<std::uint32_t>(level) * 2654435761u ^ static_cast<std::uint32_t>(indexInParent) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The remainder runs from 0 to 10000, so the delay covers 0 to 1.5 seconds with both ends
    // included; 5000 gives 0.75.
    return MAX_ROCK_DELAY * static_cast<float>(h % 10001u) / 10000.0f;
}

void Coin::Start() {
    // The place among its siblings is the coin's identity in the signals and in the list of coins
    // left after a revive, so reordering the siblings changes which coin is meant.
    indexInParent = transform().GetSiblingIndex();
    if (art_) {
        art_->SetLocalRotation(art_->localRotation() + DELTA_ROTATE);
        // The angle is brought into 0 to 360 and the target is its mirror image: art that starts
        // at 0 is turned to 30 and swings to -30 and back.
        float angle = std::fmod(art_->localRotation(), 360.0f);
        if (angle < 0) angle += 360.0f;
        targetRotation = {0, 0, -angle};
        rock_ = engine::DoLocalRotate(runtime().tweens(), *art_, targetRotation.z, TIME_ROTATE,
                                      engine::RotateMode::FastBeyond360)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetDelay(RockDelay(GameStatic::CUR_LEVEL, indexInParent));
    }
    if (effectPool)
        if (Pool* pool = effectPool->GetCoinEffectPool()) coinEffectPool = {pool, pool->gameObject().Life()};
    if (gameController && gameController->IsRevived()) {
        // A build after a revive keeps only the coins still in place, and announces none.
        const auto& left = gameController->listIndexCoinExist();
        bool inPlace = false;
        for (int index : left) inPlace = inPlace || index == indexInParent;
        if (!inPlace) gameObject().SetActive(false);
        return;
    }
    if (signalBus)
        signalBus->Fire(SignalCollectCoinIngame(indexInParent, SignalCollectCoinIngame::State::Create));
}

// The flag makes repeated calls harmless, so OnDisable followed by OnDestroy unsubscribes once. On
// a disposed bus only the flag is cleared.
void Coin::Subscribe(bool subscribe) {
    if (!signalBus || subscribed_ == subscribe) return;
    if (subscribe) {
        signalBus->Subscribe<SignalAutoCollectCoin>(this, &Coin::OnAutoCollectCoin);
    } else if (!signalBus->IsDisposed()) {
        signalBus->Unsubscribe<SignalAutoCollectCoin>(this, &Coin::OnAutoCollectCoin);
    }
    subscribed_ = subscribe;
}

void Coin::OnEnable() {
    isMoveToBall = false;
    Subscribe(true);
}

void Coin::OnDisable() {
    isMoveToBall = false;
    Subscribe(false);
    // The magnet reaches only coins in play when it starts: a coin that leaves play lets go of it.
    SetSensor(false);
}

void Coin::OnDestroy() {
    Subscribe(false);
}

void Coin::SetSensor(bool active) {
    if (engine::GameObject* child = sensor.Get())
        if (child->activeSelf() != active) child->SetActive(active);
}

void Coin::OnAutoCollectCoin(const SignalAutoCollectCoin& signal) {
    // A coin already flying to the ball has nothing left to sense.
    if (isMoveToBall || taken_) return;
    // The same signal also ends the magnet: with isAutoCollect false the sensor is switched off
    // again.
    SetSensor(signal.isAutoCollect);
}

void Coin::HandleEvent() {
    isMoveToBall = true;
}

void Coin::LateUpdate() {
    if (!isMoveToBall || !ballRelativePos) return;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 ball = ballRelativePos->CurentPosition();
    const engine::Vector2 d{ball.x - at.x, ball.y - at.y};
    const float distance = d.Length();
    // At 20 units per second a frame of 1/60 s moves the coin about 0.33 units.
    const float step = MOVE_SPEED * runtime().time().deltaTime;
    // A resting ball falls asleep, and a sleeping body meets nothing that moves into it: the coin
    // would sit on the ball untaken until it rolled again.
    WakeBall();
    // Within one step the coin lands on the ball instead of overshooting. This branch also takes a
    // distance of zero, which the division below could not. The pickup itself is left to the
    // contact callbacks.
    if (distance <= step) {
        transform().SetPosition({ball.x, ball.y, 0});
    } else {
        const engine::Vector2 move = d * (step / distance);
        transform().SetPosition({at.x + move.x, at.y + move.y, 0});
    }
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
    Collect(other.gameObject());
}

void Coin::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Collect(*collision.gameObject);
}

void Coin::Collect(engine::GameObject& other) {
    // One step can bring several contacts (a ball with two colliders, a solid and a trigger one):
    // only the first takes the coin.
    if (taken_ || !other.CompareTag(BallTag())) return;
    // A coin still dropping from the boss has its collider off and cannot be taken yet.
    if (collider_ && !collider_->enabled()) return;
    // Set before any signal goes out, so a handler that leads back here finds the coin already
    // taken.
    taken_ = true;
    if (signalBus) signalBus->Fire(SignalBallTriggerElement(SignalBallTriggerElement::Type::Coin));
    isMoveToBall = false;
    const engine::Vector3 at = transform().position();
    if (Pool* pool = coinEffectPool.Get())
        if (auto* effect = pool->Get<CoinEffectController>(false)) effect->SetPosition(at);
    PlayCollectSound();
    if (signalBus)
        signalBus->Fire(
            SignalCollectCoinIngame(REWARD, at, indexInParent, SignalCollectCoinIngame::State::Collected));
    // Comes last, once the effect, the sound and the Collected signal have used the coin's
    // position and index.
    gameObject().SetActive(false);
}

void Coin::PlayCollectSound() {
    if (!soundManager) return;
    const long long frame = runtime().time().frameCount;
    if (lastSound.runtime == &runtime() && lastSound.frame == frame) return;
    lastSound = {&runtime(), frame};
    soundManager->PlayEffect(soundManager->soundClips().CollectCoin, 1.0f, false);
}

void Coin::DropCoinFromBoss(engine::Vector3 bossPosi) {
    // A drop still under way is stopped first, so two tweens never pull the coin at once.
    drop_.Kill();
    taken_ = false;
    transform().SetPosition(bossPosi);
    gameObject().SetActive(true);
    // Collect refuses the coin while its collider is off; the end of the tween turns it on again.
    if (collider_) collider_->SetEnabled(false);
    engine::Collider2D* collider = collider_;
    drop_ = engine::DoMove(runtime().tweens(), transform(), {originPos.x, originPos.y}, DROP_TIME)
                .OnComplete([this, collider] {
                    if (collider) collider->SetEnabled(true);
                    // The ball may be asleep right where the coin lands, and would then miss the
                    // contact.
                    WakeBall();
                });
}

// Only a sleeping body is touched; with no ball or no body nothing happens.
void Coin::WakeBall() {
    if (!ballRelativePos) return;
    if (engine::GameObject* ball = ballRelativePos->BallObject())
        if (auto* body = ball->GetComponent<engine::Rigidbody2D>(); body && body->IsSleeping())
            body->WakeUp();
}

}  // namespace game
