#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenHandle.h"
#include "game/boss/BossSetting.h"
#include "game/core/FSMSystem.h"

namespace engine {
class Collider2D;
class Renderer;
class SignalBus;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Ball;
class BallRelativePosition;
class BossAppearState;
class BossAttackState;
class BossDieState;
class BossFixRotateState;
class BossHurtState;
class BossIdleState;
class BossMoveState;
class BossStunState;
class EffectPool;
class IAttack;
class IMove;
class SoundManager;

// What every boss shares: a state machine with hearts that appears when the level's zoom-out ends,
// walks at the ball, straightens up at a wall, attacks by its skill table, and can be hurt only while
// stunned after an attack. Each boss fills in its setting and attacks in SetUp.
class BossController : public FSMSystem {
  public:
    enum class Type { InGround = 0, Fly = 1, Jump = 2 };

    static constexpr int LAYER_TERRIAN = 1024;
    static constexpr float RAYCAST_EXTRA = 1.7f;
    static constexpr float DOWN_RAY_LENGTH = 10;
    static constexpr float HURT_TIME = 0.5f;
    static constexpr const char* BALL_TAG = "Ball";
    static constexpr const char* TERRAIN_TAG = "Terrain";
    static constexpr const char* DATA_BIDING_TAG = "DataBiding";
    static constexpr const char* STUN_EFFECT_NAME = "StunEffect";

    BossController();
    ~BossController() override;

    std::unique_ptr<BossAppearState> appearState;
    std::unique_ptr<BossIdleState> idleState;
    std::unique_ptr<BossMoveState> moveState;
    std::unique_ptr<BossFixRotateState> fixRotateState;
    std::unique_ptr<BossAttackState> attackState;
    std::unique_ptr<BossStunState> stunState;
    std::unique_ptr<BossHurtState> hurtState;
    std::unique_ptr<BossDieState> dieState;

    std::string ANIM_STUN, ANIM_IDLE, ANIM_APPEAR, ANIM_HURT, ANIM_DIE;
    engine::ObjectHandle stunEffect;
    Type type = Type::InGround;
    engine::Collider2D* _collider2D = nullptr;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    // The boss's picture: hidden until it appears, and what a jumping boss watches leave the view.
    engine::Renderer* bossRenderer = nullptr;
    int Reward = 0;
    int Dame = 0;
    int Heart = 0;
    float idleTime = 3, stunTime = 5, hurtTime = HURT_TIME, moveSpeed = 0;
    std::vector<DropCoinSetting> dropCoins;
    std::vector<BossSkillSetting> skillBoss;
    engine::RigidbodyType2D rigidbodyType2D = engine::RigidbodyType2D::Dynamic;
    float radius = 0;
    float radiusRaycast = 0;
    std::vector<IAttack*> attacks;
    IMove* move = nullptr;

    engine::SignalBus* signalBus = nullptr;
    Ball* ball = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    EffectPool* smokeEffectPool = nullptr;
    SoundManager* soundManager = nullptr;

    void Contructor(engine::SignalBus* signalBus, BallRelativePosition* ballRelativePosition,
                    EffectPool* smokeEffectPool, SoundManager* soundManager);
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    // Each boss copies its setting and fills `attacks`, then calls this base.
    virtual void SetUp();
    // Whether SetUp left a boss that can fight: it logs what is missing.
    bool IsSetUp() const { return setUp_; }

    engine::Vector2 PointHitToTerrain() const;
    bool IsBelowBall() const;
    bool IsLimitTerrian() const;
    bool IsLimitTerrian(engine::Vector2 direction) const;
    void DealDame();
    void Hurt();
    engine::Vector3 GetMoveDirection() const;
    // The attack for the current hearts by the skill table; null when the boss has no attacks.
    IAttack* GetCurrentAttack() const;
    // The index GetCurrentAttack picks for `heart` hearts from `skills` among `attackCount` attacks; -1
    // for none. Out-of-range ids (negative or too big) fall back to the last attack, with a log line.
    static int AttackIndex(const std::vector<BossSkillSetting>& skills, int heart, int attackCount,
                           const std::string& who = "");
    // Coins a hit leaving `heart` hearts drops: the first entry for that count.
    static int DropFor(const std::vector<DropCoinSetting>& dropCoins, int heart);

    // Plays on track 0 and calls `done` once when that animation completes. A missing animation, or a
    // looping one, never completes: then `done` runs at once, with a log line, so no wait hangs.
    void PlayThen(const std::string& name, std::function<void()> done);
    // Plays on track 0; false (logged) when the figure has no such animation.
    bool Play(const std::string& name, bool loop);
    std::string CurrentAnimation() const;
    // A delayed call on real time owned by the boss: it never fires once the boss is gone.
    engine::TweenHandle Delay(float seconds, std::function<void()> callback);
    void ShowStunEffect(bool show);
    void SetRendererVisible(bool visible);
    void PlaceSmoke(engine::Vector2 at);
    void PlayBossJump();
    // Puts away every weapon its attacks still have out: a dying boss leaves nothing armed behind.
    void RetireWeapons();
    std::string Who() const;

  protected:
    // Copies a setting's values into the boss.
    void SetUp(const BossSetting& setting);

    bool setUp_ = false;

  private:
    // The completion wait of PlayThen: one at a time, dropped when another animation is played.
    int waitId_ = 0;
};

}  // namespace game
