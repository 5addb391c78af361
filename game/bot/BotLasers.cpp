#include "game/bot/BotLasers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/mechanisms/gun/Lazer.h"

namespace game {

namespace {

constexpr std::uint32_t ELEMENTS = 1u << 11;
constexpr float RADIUS = 0.5f;
// How far ahead of the ball a beam is waited for, and how far round the ball its sparks are looked for
// (a beam from a ceiling ends on the ground ahead; one from a wall may end far off).
constexpr float WATCH_AHEAD = 3.2f;
constexpr float SEARCH = 9.0f;
// The band the rolling ball passes through, from the ball's centre, with a margin for the beam's width.
constexpr float BAND_LOW = -0.75f, BAND_HIGH = 0.8f;
// Where the ball waits: a run-up short of the beam.
constexpr float WAIT_GAP = 0.6f;

Lazer* LaserOf(const engine::Collider2D& c) {
    for (const engine::Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (auto* lazer = t->gameObject().GetComponent<Lazer>()) return lazer;
    return nullptr;
}

}  // namespace

std::optional<std::pair<float, float>> BotLasers::Crossing(engine::Vector2 from, engine::Vector2 to,
                                                           float low, float high) {
    float t0 = 0, t1 = 1;
    const float dy = to.y - from.y;
    if (std::fabs(dy) < 1e-6f) {
        if (from.y < low || from.y > high) return std::nullopt;
    } else {
        float a = (low - from.y) / dy, b = (high - from.y) / dy;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    const float x0 = from.x + (to.x - from.x) * t0, x1 = from.x + (to.x - from.x) * t1;
    return std::make_pair(std::min(x0, x1), std::max(x0, x1));
}

std::optional<BotLasers::Plan> BotLasers::Decide(engine::PhysicsWorld& world, engine::Vector2 ball,
                                                 float speed) const {
    auto found = world.OverlapBoxAll({ball.x + SEARCH / 2 - 1.0f, ball.y + 2.0f}, {SEARCH + 2.0f, 10.0f}, 0,
                                     engine::ContactFilter2D::Layers(ELEMENTS, true));
    std::optional<float> nearest;  // the near edge of the closest beam ahead
    bool inside = false;
    for (const engine::Collider2D* c : found) {
        if (!c->isTrigger()) continue;
        const Lazer* lazer = LaserOf(*c);
        // A hidden beam (a pulsing laser at rest) has no spark to be found.
        if (!lazer || lazer->refused() || !lazer->isActiveAndEnabled()) continue;
        const engine::Vector3 lens = lazer->transform().position(), end = lazer->End();
        const auto crossing =
            Crossing({lens.x, lens.y}, {end.x, end.y}, ball.y + BAND_LOW, ball.y + BAND_HIGH);
        if (!crossing) continue;
        const auto [x0, x1] = *crossing;
        if (x1 < ball.x - RADIUS - 0.2f) continue;  // behind
        if (x0 < ball.x + RADIUS + 0.15f) {
            inside = true;  // in it or at it already: getting through is better than staying
            continue;
        }
        if (x0 - (ball.x + RADIUS) > WATCH_AHEAD) continue;
        nearest = nearest ? std::min(*nearest, x0) : x0;
    }
    if (inside) return Plan{1, false, "rolling through a laser"};
    if (!nearest) return std::nullopt;
    const float gap = *nearest - (ball.x + RADIUS);
    // Braking takes room: the faster the ball, the sooner it lets go.
    const float stop = WAIT_GAP + std::max(0.0f, speed) * 0.4f;
    int move = 0;
    if (gap > stop + 0.5f)
        move = 1;
    else if (gap < stop || speed > 0.5f)
        move = -1;
    return Plan{move, false, WAITING};
}

}  // namespace game
