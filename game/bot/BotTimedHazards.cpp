#include "game/bot/BotTimedHazards.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameStatic.h"
#include "game/elements/IDealDamage.h"

namespace game {

namespace {

constexpr std::uint32_t ELEMENTS = 1u << 11;
// How far ahead of the ball a coming-down hazard is watched, and up to how high above its way.
constexpr float WATCH_AHEAD = 3.6f;
constexpr float WATCH_HEIGHT = 6.0f;
// Where the ball waits for a hazard to go up: a run-up short of its near edge.
constexpr float WAIT_GAP = 0.5f;
// How high over the ball's centre a rising hazard may be and still be early in its rise.
constexpr float EARLY_RISE = 0.9f;

bool Harmful(const engine::Collider2D& c) {
    for (const engine::Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<IDealDamage>()) return true;
    return false;
}

}  // namespace

std::optional<BotTimedHazards::Plan> BotTimedHazards::Decide(engine::PhysicsWorld& world,
                                                             engine::Vector2 ball, float speed, float dt) {
    ++step_;
    const engine::Vector2 centre{ball.x + 0.4f + WATCH_AHEAD / 2, ball.y + 0.4f + WATCH_HEIGHT / 2};
    auto found = world.OverlapBoxAll(centre, {WATCH_AHEAD, WATCH_HEIGHT}, 0,
                                     engine::ContactFilter2D::Layers(ELEMENTS, false));
    std::optional<Plan> plan;
    bool go = false, under = false;
    for (const engine::Collider2D* c : found) {
        const engine::Rigidbody2D* body = c->attachedRigidbody();
        if (!body || body->bodyType() != engine::RigidbodyType2D::Kinematic || !Harmful(*c)) continue;
        const engine::Bounds b = c->bounds();
        // Only what hangs over the way: a hazard standing on the ground is jumped, not waited for.
        if (b.min().y < ball.y - 0.3f) continue;
        Track& track = tracks_[c];
        const bool fresh = track.lastSeen != step_ - 1;
        track.velocity = fresh ? 0 : (b.min().y - track.bottom) / dt;
        track.bottom = b.min().y;
        track.lastSeen = step_;
        if (track.velocity > 0.2f) track.lastMove = 1;
        if (track.velocity < -0.2f) track.lastMove = -1;
        // Hung high and never seen moving, like spears waiting for the ball to pass under: no rhythm.
        if (track.lastMove == 0 && b.min().y > ball.y + 4.0f) continue;
        // Already under it or past its near edge: keep going, stopping there is worse.
        if (b.min().x < ball.x + 0.55f) {
            if (b.max().x > ball.x - 0.5f) under = true;
            continue;
        }
        // Just leaving the ground after a stamp: go now, while it rises and rests up top the ball
        // rolls through. Seen rising later than that, the rest of the rise may be too short.
        if (track.velocity > 0.2f && b.min().y < ball.y + EARLY_RISE) {
            track.cleared = true;
        }
        if (track.velocity < -0.2f) track.cleared = false;
        if (track.cleared) {
            go = true;
            continue;
        }
        // Coming down, low, or up and about to stamp: wait a run-up short of it.
        const float gap = b.min().x - (ball.x + 0.5f);
        // Braking takes room: the faster the ball, the sooner it lets go.
        const float stop = WAIT_GAP + std::max(0.0f, speed) * 0.4f;
        int move = 0;
        if (gap > stop + 0.5f)
            move = 1;
        else if (gap < stop || speed > 0.5f)
            move = -1;
        plan = Plan{move, false, WAITING};
    }
    // Rolling under it: no jump, whatever else the ball sees there, or it would hit the head; under one,
    // the ball gets out from under it before it waits for the next.
    if (under) return Plan{1, false, "rolling under a press that went up"};
    if (!plan && go) plan = Plan{1, false, "rolling under a press that went up"};
    // Forget what is no longer in view.
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.lastSeen != step_ ? tracks_.erase(it) : std::next(it);
    return plan;
}

}  // namespace game
