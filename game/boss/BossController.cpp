/*
 * Ties a boss's states to its body, animation, sounds and signals. Start runs SetUp, which builds
 * the states and finds the components, and the appear state is entered only if nothing essential
 * is missing. The states then work through this object for terrain tests, attack choice, animation
 * waits and delays. Heart links the parts: Hurt lowers it, and both the skill table and the coin
 * table are looked up by its current value.
 */
#include "game/boss/BossController.h"

#include <cmath>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/ball/Ball.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/BossAppearState.h"
#include "game/boss/BossAttackController.h"
#include "game/boss/BossAttackState.h"
#include "game/boss/BossDieState.h"
#include "game/boss/BossFixRotateState.h"
#include "game/boss/BossHurtState.h"
#include "game/boss/BossIdleState.h"
#include "game/boss/BossMoveState.h"
#include "game/boss/BossStunState.h"
#include "game/boss/IAttack.h"
#include "game/boss/IMove.h"
#include "game/camera/EffectPool.h"
#include "game/core/GameSignals.h"
#include "game/sound/SoundManager.h"

namespace game {

// Constructor and destructor are defined here because the header only forward-declares the states,
// and unique_ptr needs their complete types to delete them.
BossController::BossController() = default;
BossController::~BossController() = default;

void BossController::Contructor(engine::SignalBus* signalBus_, BallRelativePosition* ballRelativePosition_,
                                EffectPool* smokeEffectPool_, SoundManager* soundManager_) {
    signalBus = signalBus_;
    ballRelativePosition = ballRelativePosition_;
    smokeEffectPool = smokeEffectPool_;
    soundManager = soundManager_;
}

// Each service is optional. One that is not bound stays null, so the methods below test the
// pointer before using it.
void BossController::Inject(engine::DiContainer& container) {
    Contructor(container.TryResolve<engine::SignalBus>(), container.TryResolve<BallRelativePosition>(),
               container.TryResolve<EffectPool>(), container.TryResolve<SoundManager>());
}

void BossController::Start() {
    // Must come before GotoState, since the state objects do not exist until SetUp has made them.
    SetUp();
    if (!setUp_) {
        engine::Log::Error(Who() + ": not set up; it stays out of the fight");
        return;
    }
    GotoState(appearState.get());
}

void BossController::OnDestroy() {
    // The current state drops its subscriptions and waits; no exit runs on a boss that is going.
    FSMSystem::OnDestroy();
    currentState = nullptr;
}

std::string BossController::Who() const {
    return "boss '" + gameObject().name() + "'";
}

// Has to run before the SetUp without arguments, which checks these values. The hurt time and
// animation names are the same for each boss that uses this and do not come from the setting.
void BossController::SetUp(const BossSetting& setting) {
    Heart = setting.heart;
    Dame = setting.dame;
    Reward = setting.reward;
    moveSpeed = setting.moveSpeed;
    idleTime = setting.idleTime;
    stunTime = setting.stunTime;
    dropCoins = setting.dropCoins;
    skillBoss = setting.skills;
    rigidbodyType2D = setting.rigidbodyType2D;
    hurtTime = HURT_TIME;
    ANIM_IDLE = "idle";
    ANIM_STUN = "stun";
    ANIM_APPEAR = "appear";
    ANIM_DIE = "die";
    ANIM_HURT = "hit";
}

void BossController::SetUp() {
    appearState = std::make_unique<BossAppearState>(*this);
    idleState = std::make_unique<BossIdleState>(*this);
    moveState = std::make_unique<BossMoveState>(*this);
    fixRotateState = std::make_unique<BossFixRotateState>(*this);
    attackState = std::make_unique<BossAttackState>(*this);
    stunState = std::make_unique<BossStunState>(*this);
    hurtState = std::make_unique<BossHurtState>(*this);
    dieState = std::make_unique<BossDieState>(*this);
    // IMove is an interface, so the components are tested one by one with a cast; the first match
    // wins.
    for (engine::Component* c : gameObject().GetComponents<engine::Component>())
        if (auto* m = dynamic_cast<IMove*>(c)) {
            move = m;
            break;
        }
    _collider2D = gameObject().GetComponent<engine::Collider2D>();
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    bossRenderer =
        skeletonAnimation ? skeletonAnimation->gameObject().GetComponent<engine::Renderer>() : nullptr;
    // An effect assigned earlier is kept; the child is looked up by name only when there is none.
    if (!stunEffect)
        if (engine::GameObject* effect = gameObject().FindChild(STUN_EFFECT_NAME))
            stunEffect = effect->Handle();
    ShowStunEffect(false);
    if (_collider2D) {
        const engine::Bounds b = _collider2D->bounds();
        // Half the collider's height. A collider 3 units high gives radius 1.5 and a terrain ray
        // of 1.5 + 1.7 = 3.2.
        radius = b.size().y * 0.5f;
    }
    radiusRaycast = radius + RAYCAST_EXTRA;

    // Problems are collected rather than returned on the first, so one run logs everything that is
    // wrong.
    std::vector<std::string> missing;
    if (!move) missing.push_back("a movement component");
    if (!_collider2D) missing.push_back("a collider");
    if (!_rigidbody2D) missing.push_back("a rigid body");
    for (const std::string& problem : missing) engine::Log::Error(Who() + ": has no " + problem);
    // Built from the live members, not from the setting, so the check covers the values the boss
    // will really fight with.
    BossSetting values;
    values.heart = Heart;
    values.dame = Dame;
    values.reward = Reward;
    values.moveSpeed = moveSpeed;
    values.idleTime = idleTime;
    values.stunTime = stunTime;
    const std::vector<std::string> problems = BossSetting::Problems(values);
    for (const std::string& problem : problems) engine::Log::Error(Who() + ": " + problem);
    if (attacks.empty())
        engine::Log::Warning(Who() + ": has no attacks; each attack turn goes straight to its stun");
    // An empty attack list only warns and does not keep the boss out of the fight.
    setUp_ = missing.empty() && problems.empty();
}

engine::Vector2 BossController::PointHitToTerrain() const {
    const engine::Vector3 at = transform().position();
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (world) {
        const engine::RaycastHit2D hit = world->Raycast(
            {at.x, at.y}, {0, -1}, DOWN_RAY_LENGTH, engine::ContactFilter2D::Layers(LAYER_TERRIAN, false));
        if (hit) return hit.point;
    }
    // Nothing below: the boss's own point rather than the world's origin.
    return {at.x, at.y};
}

// True only when the boss's centre is under the ball's lower edge; level with it does not count.
// Without a collider or a ball the answer is false.
bool BossController::IsBelowBall() const {
    if (!_collider2D || !ballRelativePosition || !ballRelativePosition->GetBall()) return false;
    return _collider2D->bounds().center.y < ballRelativePosition->Bounds().min().y;
}

// Looks only left or right, by the sign of the movement's x; a purely vertical movement meets no
// limit. Unlike the overload below, the hit must also carry the terrain tag.
bool BossController::IsLimitTerrian() const {
    if (!move) return false;
    const float dx = move->GetDirection().x;
    if (dx == 0) return false;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return false;
    const engine::Vector3 at = transform().position();
    const engine::RaycastHit2D hit = world->Raycast({at.x, at.y}, {dx > 0 ? 1.0f : -1.0f, 0}, radiusRaycast,
                                                    engine::ContactFilter2D::Layers(LAYER_TERRIAN, false));
    return hit && hit.gameObject() && hit.gameObject()->CompareTag(TERRAIN_TAG);
}

bool BossController::IsLimitTerrian(engine::Vector2 direction) const {
    const float length = direction.Length();
    // Keeps the division below away from zero. Dividing by the length makes the reach independent
    // of speed: (3, 4) becomes (0.6, 0.8), and the ray is still radiusRaycast long.
    if (length <= 1e-5f) return false;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return false;
    const engine::Vector3 at = transform().position();
    return static_cast<bool>(world->Raycast({at.x, at.y}, direction / length, radiusRaycast,
                                            engine::ContactFilter2D::Layers(LAYER_TERRIAN, false)));
}

void BossController::DealDame() {
    // The boss's own ball pointer is used only when there is no ball sensing. Sensing that has no
    // ball at the moment means no damage.
    Ball* target = ballRelativePosition ? ballRelativePosition->GetBall() : ball;
    if (target) target->BallDame(Dame, transform().position().x, true);
}

int BossController::DropFor(const std::vector<DropCoinSetting>& dropCoins, int heart) {
    for (const DropCoinSetting& drop : dropCoins)
        if (drop.HP == heart) return drop.coin;
    return 0;
}

void BossController::Hurt() {
    // Lowered before the signals, so listeners and the coin lookup see the hearts that are left: a
    // hit at 3 drops the coins listed for 2. Without a signal bus the heart is still lost, but
    // nothing is announced or dropped.
    --Heart;
    if (!signalBus) return;
    signalBus->Fire<SignalBossHurt>();
    signalBus->Fire(SignalBossHPChange(Heart, false));
    const int coins = DropFor(dropCoins, Heart);
    if (coins > 0) signalBus->Fire(SignalBossDropCoin(transform().position(), coins));
}

// A boss at exactly the ball's x goes right. Without ball sensing it heads for x = 0.
engine::Vector3 BossController::GetMoveDirection() const {
    const float ballX = ballRelativePosition ? ballRelativePosition->XCurentPosition() : 0.0f;
    return transform().position().x > ballX ? engine::Vector3{-1, 0, 0} : engine::Vector3{1, 0, 0};
}

// The table must run from high HP to low. An exact match gives its own skill; otherwise the first
// entry below the current hearts ends the search and the entry before it is used. With HP 5, 3, 1
// and ids 0, 1, 2, hearts of 3 give id 1 and hearts of 4 give id 0. When no entry is at or below
// the hearts, the last attack is used.
int BossController::AttackIndex(const std::vector<BossSkillSetting>& skills, int heart, int attackCount,
                                const std::string& who) {
    const int last = attackCount - 1;
    if (last < 0) return -1;
    int id = last;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (skills[i].HP == heart) {
            id = skills[i].idSkill;
            break;
        }
        if (skills[i].HP > heart) continue;
        // More hearts than the first entry lists has no earlier entry to use, so the first one
        // serves: hearts of 6 in that table give id 0.
        id = skills[i == 0 ? 0 : i - 1].idSkill;
        break;
    }
    if (id < 0 || id > last) {
        engine::Log::Warning((who.empty() ? std::string("boss") : who) + ": skill id " + std::to_string(id) +
                             " names no attack of " + std::to_string(attackCount) + "; the last one is used");
        id = last;
    }
    return id;
}

IAttack* BossController::GetCurrentAttack() const {
    const int index = AttackIndex(skillBoss, Heart, static_cast<int>(attacks.size()), Who());
    // The slot itself can be null when a boss stored a failed FindBossAttack result, so callers
    // must test the pointer even if the list is not empty.
    return index < 0 ? nullptr : attacks[static_cast<std::size_t>(index)];
}

bool BossController::Play(const std::string& name, bool loop) {
    // Counted up before the animation is looked up, so even a failed Play cancels the wait of an
    // earlier PlayThen.
    ++waitId_;
    if (!skeletonAnimation || !skeletonAnimation->HasAnimation(name)) {
        engine::Log::Warning(Who() + ": no animation '" + name + "'");
        return false;
    }
    return skeletonAnimation->SetAnimation(name, loop) != nullptr;
}

void BossController::PlayThen(const std::string& name, std::function<void()> done) {
    const bool played = Play(name, false);
    if (!played) {
        done();
        return;
    }
    engine::TrackEntryPtr entry = skeletonAnimation->state().GetCurrent(0);
    if (!entry || entry->duration() <= 0) {
        engine::Log::Warning(Who() + ": animation '" + name + "' never completes; going on at once");
        done();
        return;
    }
    // Read after Play has raised the counter, so it identifies this wait alone.
    const int id = waitId_;
    // The callback belongs to the track entry and may be called after the boss is gone; the handle
    // is checked before any member is touched.
    engine::Handle<engine::Component> self = SelfHandle();
    entry->Complete.Add([this, id, self, done = std::move(done)](engine::TrackEntry&) {
        // Once per wait: a later Play or a second pass of the entry does not call it again.
        if (!self.Get() || waitId_ != id) return;
        // Raised before the callback, which may itself start another PlayThen. Raising it
        // afterwards would cancel that new wait.
        ++waitId_;
        done();
    });
}

std::string BossController::CurrentAnimation() const {
    if (!skeletonAnimation) return "";
    engine::TrackEntryPtr entry = skeletonAnimation->state().GetCurrent(0);
    return entry ? entry->animationName() : "";
}

engine::TweenHandle BossController::Delay(float seconds, std::function<void()> callback) {
    return runtime().tweens().DelayedCall(Owner(), seconds, engine::TimeKind::Real, std::move(callback));
}

void BossController::ShowStunEffect(bool show) {
    // The handle yields null once the effect is destroyed, and SetActive is called only on a real
    // change.
    if (engine::GameObject* effect = stunEffect.Get())
        if (effect->activeSelf() != show) effect->SetActive(show);
}

void BossController::SetRendererVisible(bool visible) {
    if (bossRenderer) bossRenderer->SetEnabled(visible);
}

void BossController::PlaceSmoke(engine::Vector2 at) {
    if (smokeEffectPool) smokeEffectPool->PlaceJumpEffect({at.x, at.y, 0});
}

void BossController::RetireWeapons() {
    // Goes through the components rather than the attacks list, so an attack that the boss never
    // listed puts its weapons away too.
    for (BossAttackController* attack : gameObject().GetComponents<BossAttackController>())
        attack->RetireWeapons();
}

void BossController::PlayBossJump() {
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().BossJump, 1, false);
}

}  // namespace game
