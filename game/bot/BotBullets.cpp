#include "game/bot/BotBullets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/mechanisms/gun/BulletController.h"

namespace game {

namespace {

constexpr std::uint32_t ELEMENTS = 1u << 11;
constexpr float RADIUS = 0.5f;
// How far ahead bullets are watched, and how far above and below the ball's centre.
constexpr float AHEAD = 8.0f, ABOVE = 6.0f, BELOW = 3.0f;
// Seconds before a bullet flying at the ball reaches it when the ball jumps: enough to be above it.
constexpr float JUMP_LEAD = 0.32f;
// The stretch ahead of the ball a bullet crossing its way must be out of before the ball rolls on.
constexpr float COLUMN_BEHIND = 1.0f, COLUMN_AHEAD = 2.2f;

}  // namespace

std::optional<BotBullets::Plan> BotBullets::Decide(engine::PhysicsWorld& world, engine::Vector2 ball,
                                                   float speed, bool grounded) const {
    auto found = world.OverlapBoxAll({ball.x + AHEAD / 2 - 0.5f, ball.y + (ABOVE - BELOW) / 2},
                                     {AHEAD + 1.0f, ABOVE + BELOW}, 0,
                                     engine::ContactFilter2D::Layers(ELEMENTS, true));
    bool jump = false, wait = false;
    for (const engine::Collider2D* c : found) {
        const auto* bullet = c->gameObject().GetComponent<BulletController>();
        if (!bullet || !c->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 at = bullet->transform().position();
        const engine::Vector2 v = bullet->direction;
        if (std::fabs(v.x) > std::fabs(v.y)) {
            // Flying along the way: only one coming at the ball, about at its height, matters.
            if (v.x > -0.1f || at.x < ball.x || std::fabs(at.y - ball.y) > 0.8f) continue;
            const float closing = std::max(0.1f, std::max(0.0f, speed) - v.x);
            if ((at.x - ball.x - RADIUS) / closing < JUMP_LEAD) jump = true;
        } else {
            // Going up or down across the way: wait while it is in the stretch the ball rolls into and
            // still heading for the ball's height.
            if (at.x < ball.x - COLUMN_BEHIND || at.x > ball.x + COLUMN_AHEAD) continue;
            const bool towards = (v.y < 0 && at.y > ball.y - RADIUS) || (v.y > 0 && at.y < ball.y + RADIUS);
            if (towards) wait = true;
        }
    }
    if (jump && grounded) return Plan{1, true, "jumping a bullet"};
    if (jump) return Plan{1, true, "over a bullet"};
    if (wait) return Plan{speed > 0.5f ? -1 : 0, false, WAITING};
    return std::nullopt;
}

}  // namespace game
