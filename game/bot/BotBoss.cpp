#include "game/bot/BotBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossController.h"
#include "game/boss/BossDieState.h"
#include "game/boss/BossMoveState.h"
#include "game/boss/BossStunState.h"
#include "game/boss/IMove.h"
#include "game/boss/MoveAngleController.h"
#include "game/boss/weapons/FallingLazer.h"
#include "game/boss/weapons/FallingSpearController.h"
#include "game/boss/weapons/RaiseSpikeController.h"
#include "game/boss/weapons/SpearController.h"
#include "game/bot/BotEnemyTactics.h"
#include "game/core/GameStatic.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyFallFromSkyState.h"

namespace game {

namespace {

// How far the ball keeps from the boss while it is not stunned, and from a warned spot.
constexpr float KEEP_AWAY = 4.0f;
constexpr float SPOT_MARGIN = 0.75f;
// A jump carries the ball this far at rolling speed; a stomp starts from here.
constexpr float STOMP_FROM = 2.2f;
// Time a stomp needs before the stun ends.
constexpr float STOMP_TIME = 1.2f;

template <class T>
std::vector<T*> All(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.roots())
        for (T* t : root->GetComponentsInChildren<T>(false)) found.push_back(t);
    return found;
}

}  // namespace

bool BotBoss::Find(engine::Scene& scene) {
    if (boss_.Get()) return true;
    if (looked_) return false;
    for (BossController* b : All<BossController>(scene)) {
        boss_ = b->SelfHandle();
        break;
    }
    // A boss appears with its level: looking once after the level is built is enough.
    looked_ = boss_.Get() != nullptr || !scene.roots().empty();
    return boss_.Get() != nullptr;
}

BossController* BotBoss::Boss() const {
    return dynamic_cast<BossController*>(boss_.Get());
}

std::vector<BotBoss::Danger> BotBoss::Dangers(engine::Scene& scene) {
    std::vector<Danger> dangers;
    for (FallingSpearController* f : All<FallingSpearController>(scene)) {
        const float x = f->transform().position().x;
        const bool striking = f->spear && f->spear->IsFlying();
        if (f->IsWarning() || striking) dangers.push_back({x - 0.5f, x + 0.5f});
    }
    for (FallingLazer* l : All<FallingLazer>(scene)) {
        const float x = l->transform().position().x;
        dangers.push_back({x - 0.45f, x + 0.45f});
    }
    // An enemy dropped from the sky lands where it falls.
    for (EnemyController* e : All<EnemyController>(scene))
        if (e->currentState && e->currentState == e->fallState.get()) {
            const float x = e->transform().position().x;
            dangers.push_back({x - 0.9f, x + 0.9f});
        }
    for (RaiseSpikeController* s : All<RaiseSpikeController>(scene)) {
        const float x = s->transform().position().x;
        dangers.push_back({x - 0.6f, x + 0.6f});
    }
    return dangers;
}

float BotBoss::SafeX(float x, float min, float max, const std::vector<Danger>& dangers, float margin) {
    auto safe = [&](float at) {
        for (const Danger& d : dangers)
            if (at > d.from - margin && at < d.to + margin) return false;
        return true;
    };
    if (safe(x)) return x;
    for (float step = 0.1f; step < max - min + 1; step += 0.1f)
        for (float at : {x - step, x + step})
            if (at >= min && at <= max && safe(at)) return at;
    return x;
}

std::optional<BotBoss::Plan> BotBoss::Decide(engine::Scene& scene, engine::Rigidbody2D& ball, bool grounded,
                                             const BotEnemyTactics* enemies) {
    if (!Find(scene)) return std::nullopt;
    BossController* boss = Boss();
    if (!boss || !boss->currentState || boss->currentState == boss->dieState.get()) return std::nullopt;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(scene.runtime());
    if (!world) return std::nullopt;

    const engine::Vector3 p = ball.transform().position();
    const engine::Vector3 b = boss->transform().position();
    const float dx = b.x - p.x;
    // The boss's own speed, from its last step: a walk or a charge at the ball is jumped.
    const float bossSpeed = seenBoss_ ? (b.x - lastBossX_) / engine::Time::FIXED_DELTA : 0;
    lastBossX_ = b.x;
    seenBoss_ = true;

    const int toBoss = dx > 0 ? 1 : -1;
    const auto walls = engine::ContactFilter2D::Layers(GameStatic::LAYER_TERRIAN, false);
    const auto left = world->Raycast({p.x, p.y + 0.3f}, {-1, 0}, 60, walls);
    const auto right = world->Raycast({p.x, p.y + 0.3f}, {1, 0}, 60, walls);
    const float min = (left ? left.point.x : p.x - 30) + 0.7f,
                max = (right ? right.point.x : p.x + 30) - 0.7f;
    auto toward = [&](float x, float slack) { return x > p.x + slack ? 1 : x < p.x - slack ? -1 : 0; };

    // A spear flying at the ball low: jump it.
    for (SpearController* spear : All<SpearController>(scene)) {
        if (!spear->IsFlying() || !spear->_collider2D || !spear->_collider2D->enabled()) continue;
        const engine::Bounds sb = spear->_collider2D->bounds();
        if (sb.min().y > p.y + 0.9f || sb.max().y < p.y - 0.6f) continue;
        const float ahead = sb.center.x - p.x;
        const float closing = spear->moveController ? -spear->moveController->direction.x * ahead : 0;
        if (closing > 0 && std::fabs(ahead) < 2.6f && std::fabs(ahead) > 0.4f)
            return Plan{0, true, "jumping a spear"};
    }

    // Warned spots: be off them before they strike.
    const std::vector<Danger> dangers = Dangers(scene);
    const float safe = SafeX(p.x, min, max, dangers, SPOT_MARGIN);
    if (std::fabs(safe - p.x) > 0.05f) return Plan{toward(safe, 0.05f), false, "leaving a warned spot"};

    // An enemy on the ground in the way: jump onto it (it dies) rather than roll into it.
    auto enemyAhead = [&](int direction) {
        if (direction == 0) return false;
        for (EnemyController* e : All<EnemyController>(scene)) {
            if (e->currentState && e->currentState == e->fallState.get()) continue;
            const engine::Vector3 at = e->transform().position();
            const float ahead = (at.x - p.x) * static_cast<float>(direction);
            if (ahead > 0.3f && ahead < 2.4f && std::fabs(at.y - p.y) < 1.5f) return true;
        }
        return false;
    };
    auto go = [&](int direction, const char* reason) {
        if (grounded && enemyAhead(direction)) return Plan{direction, true, "jumping onto an enemy"};
        // Cornered against a wall: the way out is over the boss.
        if (direction == toBoss && std::fabs(dx) < 2.8f && boss->currentState != boss->stunState.get())
            return Plan{direction, true, "jumping over the boss"};
        return Plan{direction, false, reason};
    };

    // The nearest enemy on the ground near the ball is stomped: jumped onto from a jump's length.
    {
        EnemyController* nearest = nullptr;
        float best = 4.0f;
        for (EnemyController* e : All<EnemyController>(scene)) {
            if (!e->currentState || e->currentState == e->fallState.get()) continue;
            const engine::Vector3 at = e->transform().position();
            if (std::fabs(at.y - p.y) > 2.5f) continue;
            const float d = std::fabs(at.x - p.x);
            if (d < best) {
                best = d;
                nearest = e;
            }
        }
        if (nearest && std::fabs(dx) > 3.0f && enemies)
            if (auto plan = enemies->Decide(*world, ball, grounded))
                return Plan{plan->horizontal, plan->jump, plan->reason};
        if (nearest && std::fabs(dx) > 2.0f) {
            const float ex = nearest->transform().position().x - p.x;
            const int toEnemy = ex > 0 ? 1 : -1;
            if (!grounded) return Plan{std::fabs(ex) > 0.2f ? toEnemy : 0, true, "landing on an enemy"};
            if (std::fabs(ex) < 2.6f) return Plan{toEnemy, true, "jumping onto an enemy"};
            return Plan{toEnemy, false, "going for an enemy"};
        }
    }

    const bool stunned = boss->currentState == boss->stunState.get();
    // Enemies the boss dropped are landed on as anywhere else, unless that would take the ball into the
    // boss or a stomp on it is under way.
    if (enemies && (std::fabs(dx) > 3.5f || !(stunned || bossSpeed * dx < -0.5f)) && !(stunned && !grounded))
        if (auto plan = enemies->Decide(*world, ball, grounded))
            return Plan{plan->horizontal, plan->jump, plan->reason};

    if (stunned && boss->stunState->countTimeStun < boss->stunTime - STOMP_TIME) {
        // Land on it: run up, jump from a jump's length, and steer over its top.
        if (!grounded) {
            // Over its top before closing in, or the ball meets its side.
            const bool clear = p.y - 0.5f > b.y + boss->radius + 0.05f;
            if (!clear && std::fabs(dx) < boss->radius + 0.75f)
                return Plan{-toBoss, true, "stomping the stunned boss"};
            return Plan{std::fabs(dx) > 0.25f ? toBoss : 0, true, "stomping the stunned boss"};
        }
        if (std::fabs(dx) > STOMP_FROM + 0.4f) return go(toBoss, "running up to the stunned boss");
        if (std::fabs(dx) < STOMP_FROM - 0.6f) return go(-toBoss, "backing off for a stomp");
        return Plan{toBoss, true, "jumping on the stunned boss"};
    }

    const bool walking = boss->currentState == boss->moveState.get();
    const float heading = walking && boss->move ? boss->move->GetDirection().x : bossSpeed;
    const bool atBall = heading * dx < 0 && (walking || std::fabs(bossSpeed) > 1.0f);
    if (atBall) {
        const float reach = 3.4f + std::max(0.0f, std::fabs(bossSpeed) - 2.5f) * 0.35f;
        if (std::fabs(dx) < reach && grounded) return Plan{toBoss, true, "jumping over the boss"};
        if (!grounded) {
            const bool clear = p.y - 0.5f > b.y + boss->radius + 0.05f;
            return Plan{clear || std::fabs(dx) > boss->radius + 0.9f ? toBoss : 0, true,
                        "jumping over the boss"};
        }
    }
    // Otherwise keep away from it, on the side with more room.
    const float roomLeft = b.x - min, roomRight = max - b.x;
    float spot =
        roomLeft > roomRight ? std::max(min, b.x - KEEP_AWAY - 2) : std::min(max, b.x + KEEP_AWAY + 2);
    if (std::fabs(dx) > KEEP_AWAY + 2.5f) spot = p.x;
    spot = SafeX(spot, min, max, dangers, SPOT_MARGIN);
    return go(toward(spot, 0.4f), "keeping away from the boss");
}

}  // namespace game
