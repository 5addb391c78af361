#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/boss/IAttack.h"

namespace engine {
class AnimationState;
class ComponentRegistry;
class Rigidbody2D;
class SignalBus;
class SkeletonAnimation;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class BallRelativePosition;
class EffectPool;
class Pool;
class SoundManager;

// The timeline most boss attacks share: a hop in place, a wind-up, the attack and a cool-down, each
// with its own animation and time. Every wait is a real-time delayed call owned by the attack, so a
// level left mid-attack fires nothing. Patterns override Setup and DoAttack.
class BossAttackController : public engine::Component, public IAttack {
  public:
    static constexpr float JUMP_FORCE = 1000;
    static constexpr float RANGE_RAY_LENGTH = 100;
    static constexpr float DOWN_RAY_LENGTH = 10;
    static constexpr int LAYER_TERRIAN = 1024;

    // The timeline's fields for a template. Unless `endsItself`, an attack time at or below 0 would
    // never end the attack, and the template is refused.
    template <class T>
    static void RegisterTimeline(engine::FieldList<T>& fields, bool endsItself);

    float offsetBound = 0;
    bool isJumping = true;
    float jumpingTime = 1.5f;
    std::string ANIM_PREPARE_ATTACK;
    float attackDelayTime = 0;
    std::string ANIM_ATTACK;
    bool isRepeat_Anim_Attack = false;
    float attackTime = 1;
    std::string ANIM_AFTER_ATTACK;
    float afterATKTime = 0;
    engine::Rigidbody2D* myRigidbody = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::AnimationState* stateAnimation = nullptr;
    bool attackComplete = false;
    Pool* jumpBossEffectPool = nullptr;
    engine::SignalBus* signalBus = nullptr;
    SoundManager* soundManager = nullptr;
    EffectPool* effectPool = nullptr;

    void Constructor(engine::SignalBus* signalBus, SoundManager* soundManager, EffectPool* effectPool);
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    virtual void Setup();
    void StartAttack() override;
    void EndAttack() override {}
    virtual void DoAttack() {}
    bool IsAttackCompleted() override { return attackComplete; }
    // Puts away every weapon of this attack that is still out: the boss is dying.
    virtual void RetireWeapons() {}

    // The usable x range between the arena's walls, each inset by offsetBound. A side without a wall
    // within reach is bounded at the boss's x +/- RANGE_RAY_LENGTH; bounds that cross meet at their
    // middle.
    std::pair<float, float> GetRangeTerrian() const;
    float GetYPositionTerrian() const;
    engine::Vector3 PostionInTerrian() const;
    void CreateSoundJump(float volume, bool isLoop);
    void CreateSmokeJump(engine::Vector3 position);
    void CreateSmokeJump();

    // Which phase is waiting: for tests and the look (wind-up, attack, cool-down poses).
    enum class Phase { None, Jump, Prepare, Attack, After, Done };
    Phase phase() const { return phase_; }

  protected:
    // The ball's x for placing weapons; without ball sensing the boss's own x, with one log line.
    float BallX(const BallRelativePosition* sensing);
    // Makes `weapon` a child of the boss's parent where it stands, so it stays put while the boss moves.
    void ReParent(engine::Component* weapon) const;
    void B4_AfterAttack();
    // Stops the phase that is waiting, if any.
    void StopTimeline();
    void PlayOnce(const std::string& name);
    void Play(const std::string& name, bool loop);
    engine::TweenHandle After(float seconds, std::function<void()> callback);

  private:
    void B1_Jump();
    void B2_Prepare();
    void B3_Attack();
    void Find();

    engine::TweenHandle timer_;
    Phase phase_ = Phase::None;
    bool found_ = false;
    bool warnedNoBall_ = false;
};

}  // namespace game
