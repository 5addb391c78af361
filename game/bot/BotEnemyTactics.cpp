#include "game/bot/BotEnemyTactics.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/elements/IDealDamage.h"
#include "game/enemy/BombEnemyExplosive.h"
#include "game/enemy/EnemyController.h"

namespace game {

namespace {

constexpr std::uint32_t ENEMY_MASK = 1u << 12;
constexpr std::uint32_t ELEMENT_MASK = 1u << 11;
constexpr std::uint32_t SOLID_MASK = (1u << 10) | ELEMENT_MASK;
constexpr float RADIUS = 0.5f;
// The stretch of level watched for enemies, around the ball.
constexpr float LOOK_AHEAD = 12, LOOK_BEHIND = 1.5f, LOOK_HEIGHT = 7;
// With an enemy ahead the ball slows to this, so that a plain jump comes down near the enemy.
constexpr float APPROACH_SPEED = 4.5f;
// Room kept beyond a lit bomb's blast when running from it.
constexpr float FLEE_MARGIN = 1.2f;
// A lit bomb closer than this is dealt with before anything else.
constexpr float FUSE_WATCH = 2.5f;
// How far below the ball the path to an enemy may drop and still count as ground.
constexpr float PATH_DEPTH = 3;
// Air steering aims to match the speed that lands the ball on the target, within this.
constexpr float STEER_SLACK = 0.5f;

}  // namespace

std::optional<float> BotEnemyTactics::TimeToComeDownTo(float y, float vy, float height, float gravity) const {
    if (!(gravity < 0)) return std::nullopt;
    const float disc = vy * vy - 2 * gravity * (y - height);
    if (disc < 0) return std::nullopt;
    const float t = (-vy - std::sqrt(disc)) / gravity;
    if (!(t > 0)) return std::nullopt;
    return t;
}

bool BotEnemyTactics::WallBetween(engine::PhysicsWorld& world, engine::Vector2 ball,
                                  const Seen& enemy) const {
    const engine::Vector2 d = enemy.at - ball;
    const float distance = d.Length();
    return distance > 0 &&
           world.Raycast(ball, d, distance, engine::ContactFilter2D::Layers(SOLID_MASK, false));
}

bool BotEnemyTactics::ShieldedFrom(engine::PhysicsWorld& world, engine::Vector2 ball,
                                   const Seen& bomb) const {
    // The blast's own rule: a solid element on the line from the bomb to the ball.
    const engine::Vector2 d = ball - bomb.at;
    const float distance = d.Length();
    return distance > 0 &&
           world.Raycast(bomb.at, d, distance, engine::ContactFilter2D::Layers(ELEMENT_MASK, false));
}

bool BotEnemyTactics::PathClear(engine::PhysicsWorld& world, engine::Vector2 ball, float x) const {
    for (float probe = ball.x + RADIUS; probe < x; probe += 0.5f) {
        engine::RaycastHit2D hit = world.Raycast({probe, ball.y + RADIUS}, {0, -1}, PATH_DEPTH,
                                                 engine::ContactFilter2D::Layers(SOLID_MASK, false));
        if (!hit) return false;
        for (engine::Transform* t = &hit.collider->transform(); t; t = t->parent())
            if (t->gameObject().GetComponent<IDealDamage>()) return false;
    }
    return true;
}

BotEnemyTactics::Plan BotEnemyTactics::Steer(engine::Vector2 ball, engine::Vector2 velocity,
                                             const Seen& enemy, float timeLeft, const char* reason) const {
    const float target = enemy.at.x + enemy.velocity.x * timeLeft;
    const float wanted = (target - ball.x) / std::max(timeLeft, 0.05f);
    const int h = wanted > velocity.x + STEER_SLACK ? 1 : wanted < velocity.x - STEER_SLACK ? -1 : 0;
    return {h, false, reason};
}

std::optional<BotEnemyTactics::Plan> BotEnemyTactics::Decide(engine::PhysicsWorld& world,
                                                             engine::Rigidbody2D& ball, bool grounded) const {
    const engine::Vector2 at = ball.position();
    const engine::Vector2 v = ball.velocity();
    const float gravity = world.gravity().y * ball.gravityScale();

    std::vector<Seen> seen;
    const engine::Vector2 center{at.x + (LOOK_AHEAD - LOOK_BEHIND) / 2, at.y};
    for (engine::Collider2D* c : world.OverlapBoxAll(center, {LOOK_AHEAD + LOOK_BEHIND, LOOK_HEIGHT}, 0,
                                                     engine::ContactFilter2D::Layers(ENEMY_MASK, false))) {
        auto* enemy = c->gameObject().GetComponentInParent<EnemyController>();
        // A dying enemy, or a bomb whose blast has begun, is nothing to land on any more.
        if (!enemy || enemy->IsDying() || !enemy->currentState) continue;
        bool known = false;
        for (const Seen& s : seen) known = known || s.enemy == enemy;
        if (known) continue;
        Seen s;
        s.enemy = enemy;
        const engine::Vector3 p = enemy->transform().position();
        s.at = {p.x, p.y};
        if (enemy->_rigidbody2D) s.velocity = enemy->_rigidbody2D->velocity();
        s.top = c->bounds().max().y;
        if (auto* fuse = enemy->gameObject().GetComponent<BombEnemyExplosive>()) {
            s.bomb = true;
            s.lit = fuse->isLit();
            s.blastRadius = fuse->radiusExplosive;
        }
        seen.push_back(s);
    }
    if (seen.empty()) return std::nullopt;

    for (const Seen& s : seen) {
        if (!s.lit) continue;
        const float dx = s.at.x - at.x;
        const float distance = (s.at - at).Length();
        if (distance > s.blastRadius + FUSE_WATCH) continue;
        if (ShieldedFrom(world, at, s)) return Plan{0, false, "waiting out a fuse behind a wall"};
        if (!grounded) {
            if (auto t = TimeToComeDownTo(at.y, v.y, s.top + RADIUS, gravity))
                return Steer(at, v, s, *t, "coming down on a lit bomb");
        } else if (dx > 0.8f && dx < 4.5f && std::abs(s.at.y - at.y) < 1) {
            if (v.x <= APPROACH_SPEED + 1) return Plan{1, true, "jumping on a lit bomb"};
            return Plan{-1, false, "braking for a lit bomb"};
        }
        if (distance < s.blastRadius + FLEE_MARGIN)
            return Plan{dx > 0 ? -1 : 1, false, "running from a lit bomb"};
        return Plan{0, false, "waiting for a bomb to blow"};
    }

    const Seen* target = nullptr;
    for (const Seen& s : seen) {
        const float dx = s.at.x - at.x;
        if (dx < -0.6f) continue;
        if (!target || dx < target->at.x - at.x) target = &s;
    }
    if (!target) return std::nullopt;
    const float dx = target->at.x - at.x;

    if (!grounded) {
        if (auto t = TimeToComeDownTo(at.y, v.y, target->top + RADIUS, gravity))
            return Steer(at, v, *target, *t, "coming down on an enemy");
        return std::nullopt;
    }
    // Gaps and spikes on the way are the ordinary rules' business.
    if (!PathClear(world, at, target->at.x - 1)) return std::nullopt;
    if (WallBetween(world, at, *target)) {
        // A walled-in bomb is best set off from this side of its wall.
        if (target->bomb) return Plan{1, false, "walking up to a walled-in bomb"};
        return std::nullopt;
    }
    const auto t = TimeToComeDownTo(at.y, jumpSpeed_, target->top + RADIUS, gravity);
    if (!t) return std::nullopt;
    const float landing = dx + target->velocity.x * *t;
    const float carried = std::max(v.x, 0.0f) * *t;
    if (landing < 0.5f) return Plan{-1, false, "making room to jump on an enemy"};
    // Too fast, and the ball overshoots: steering in the air cannot brake a ball at full speed.
    if (landing <= carried + 0.4f && (v.x <= APPROACH_SPEED + 1 || landing < 2.5f))
        return Plan{1, true, "jumping on an enemy"};
    if (landing > LOOK_AHEAD) return std::nullopt;
    // Letting go slows a rolling ball at once; pressing back brakes harder.
    return Plan{v.x > APPROACH_SPEED + 1 ? -1
                : v.x > APPROACH_SPEED   ? 0
                                         : 1,
                false, "closing in on an enemy"};
}

}  // namespace game
