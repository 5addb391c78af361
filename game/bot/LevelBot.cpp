#include "game/bot/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/BallMovement.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/elements/IDealDamage.h"
#include "game/elements/IParent.h"

namespace game {

namespace {

constexpr std::uint32_t SOLID = GameStatic::LAYER_TERRIAN | (1u << 11);
constexpr std::uint32_t ANYTHING = SOLID | (1u << 12);
constexpr float RADIUS = 0.5f;
// Seconds without headway before the bot tries something else, and how long each try lasts.
constexpr float STUCK_TIME = 2.5f;
constexpr float RESCUE_TIME = 0.8f;
// Seconds the bot waits at one laser before it counts as stuck.
constexpr float LASER_PATIENCE = 12.0f;

template <class T>
T* InSelfOrParents(engine::GameObject& object) {
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        if (auto* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

bool Harmful(engine::Collider2D& c) {
    return InSelfOrParents<IDealDamage>(c.gameObject()) != nullptr;
}

bool Carrier(engine::Collider2D& c) {
    return InSelfOrParents<IParent>(c.gameObject()) != nullptr;
}

}  // namespace

void LevelBot::Inject(engine::DiContainer& container) {
    sensing_ = container.TryResolve<BallRelativePosition>();
    bus_ = container.TryResolve<engine::SignalBus>();
    // The run's hurts are told when the level ends, to judge how hard a level is.
    if (bus_) {
        bus_->Subscribe<BallHurt>(this, std::function<void(const BallHurt&)>([this](const BallHurt&) {
                                      ++hurts_;
                                      // Where it was hurt and doing what, to find the hazard a level
                                      // overdoes.
                                      if (ball_)
                                          engine::Log::Info("bot: hurt at x " +
                                                            Fixed(ball_->transform().position().x) + " (" +
                                                            decision_.reason + ")");
                                  }));
        bus_->Subscribe<FinishEvent>(this,
                                     std::function<void(const FinishEvent&)>([this](const FinishEvent&) {
                                         engine::Log::Info("bot: hurt " + std::to_string(hurts_) + " times");
                                     }));
    }
    // A jump's force acts for one physics step on the ball's unit mass.
    const auto* movement = container.TryResolve<BallMovement::Settings>();
    enemies_ =
        std::make_unique<BotEnemyTactics>(movement ? movement->jumpSpeed * engine::Time::FIXED_DELTA : 12.0f);
}

void LevelBot::OnDestroy() {
    if (bus_ && !bus_->IsDisposed()) bus_->UnsubscribeAll(this);
}

void LevelBot::OnEnable() {
    inputSystem_ = runtime().FindSystem<engine::InputSystem>();
    if (inputSystem_) inputSystem_->AddSource(*this);
}

void LevelBot::OnDisable() {
    if (!inputSystem_) return;
    inputSystem_->RemoveSource(*this);
    // A machine player that leaves lets go of its keys.
    for (std::size_t i = 0; i < held_.size(); ++i)
        Hold(*inputSystem_, static_cast<engine::Control>(i), false);
    inputSystem_ = nullptr;
}

void LevelBot::Start() {
    world_ = engine::PhysicsWorld::Find(runtime());
    for (const auto& root : gameObject().scene().roots())
        if (root->tag() == "Ball") ball_ = root->GetComponent<engine::Rigidbody2D>();
}

void LevelBot::FixedUpdate() {
    if (!ball_ || !world_) return;
    decision_ = Decide();
}

void LevelBot::Hold(engine::InputSystem& input, engine::Control control, bool held) {
    bool& was = held_[static_cast<std::size_t>(control)];
    if (was == held) return;
    was = held;
    input.Feed(held ? engine::InputEvent::Pressed(control) : engine::InputEvent::Released(control));
}

void LevelBot::Feed(engine::InputSystem& input, const engine::Time&) {
    // Letting go first: rolling from one side to the other never holds both.
    const bool left = decision_.horizontal<0, right = decision_.horizontal> 0;
    if (!left) Hold(input, engine::Control::Left, false);
    if (!right) Hold(input, engine::Control::Right, false);
    Hold(input, engine::Control::Jump, decision_.jump);
    if (left) Hold(input, engine::Control::Left, true);
    if (right) Hold(input, engine::Control::Right, true);
}

LevelBot::Ground LevelBot::GroundAt(float x, float top, float depth, float* surface) const {
    engine::RaycastHit2D hit =
        world_->Raycast({x, top}, {0, -1}, depth, engine::ContactFilter2D::Layers(ANYTHING, false));
    if (!hit) return Ground::None;
    if (surface) *surface = hit.point.y;
    if (Harmful(*hit.collider)) return Ground::Harmful;
    if (Carrier(*hit.collider)) return Ground::Carrier;
    return Ground::Firm;
}

bool LevelBot::WallAhead(engine::Vector2 at, float distance) const {
    // Two rays, low and high: a step the ball would roll over is no wall.
    for (float dy : {-0.15f, 0.35f}) {
        engine::RaycastHit2D hit = world_->Raycast({at.x + RADIUS * 0.5f, at.y + dy}, {1, 0}, distance,
                                                   engine::ContactFilter2D::Layers(SOLID, false));
        if (hit && hit.normal.x < -0.7f && !Carrier(*hit.collider)) return true;
    }
    return false;
}

bool LevelBot::HarmAhead(engine::Vector2 at, float distance) const {
    auto found = world_->OverlapBoxAll({at.x + RADIUS + distance / 2, at.y - 0.2f}, {distance, 2.2f}, 0,
                                       engine::ContactFilter2D::Layers(ANYTHING, false));
    for (engine::Collider2D* c : found)
        if (Harmful(*c)) return true;
    return false;
}

bool LevelBot::LandingInReach(engine::Vector2 at, bool carriersOnly) const {
    for (float dx = 1.0f; dx <= JUMP_REACH; dx += 0.25f) {
        float surface = 0;
        Ground g = GroundAt(at.x + dx, at.y + JUMP_RISE, JUMP_RISE + 4.0f, &surface);
        if (g == Ground::None || g == Ground::Harmful) continue;
        if (surface > at.y + JUMP_RISE - 0.6f) continue;  // too high to land on
        if (carriersOnly && g != Ground::Carrier) continue;
        // A landing needs a little room: the next probe must hold too.
        float next = 0;
        Ground g2 = GroundAt(at.x + dx + 0.5f, at.y + JUMP_RISE, JUMP_RISE + 4.0f, &next);
        if (g2 != Ground::None && g2 != Ground::Harmful) return true;
    }
    return false;
}

bool LevelBot::OnCarrier(engine::Vector2 at) const {
    return GroundAt(at.x, at.y, RADIUS + 0.3f) == Ground::Carrier;
}

LevelBot::Decision LevelBot::Decide() {
    const float dt = engine::Time::FIXED_DELTA;
    const engine::Vector3 p3 = ball_->transform().position();
    const engine::Vector2 at{p3.x, p3.y};
    const float speed = ball_->velocity().x;
    const bool grounded = sensing_ && sensing_->IsInGround();

    // A boss fight has tactics of its own; the run to the gate after it is the usual one.
    if (auto plan = boss_.Decide(gameObject().scene(), *ball_, grounded, enemies_.get())) {
        bestX_ = at.x;
        sinceBest_ = 0;
        return {plan->horizontal, plan->jump, plan->reason};
    }

    if (at.x > bestX_ + 0.3f) {
        bestX_ = at.x;
        sinceBest_ = 0;
    } else {
        sinceBest_ += dt;
    }
    if (rescueLeft_ > 0) {
        rescueLeft_ -= dt;
        // Odd tries back off to get a run-up, even ones jump where it stands.
        if (rescue_ % 2 == 1) return {-1, false, "backing off for a run-up"};
        return {1, true, "jumping out of a stuck place"};
    }
    if (sinceBest_ > STUCK_TIME) {
        sinceBest_ = 0;
        ++rescue_;
        // A level the bot loses says where it got stuck and what it was doing there.
        if (rescue_ == 1 || rescue_ % 20 == 0)
            engine::Log::Info("bot: no headway at x " + Fixed(bestX_) + " (" + decision_.reason + ")");
        rescueLeft_ = RESCUE_TIME;
        return {1, rescue_ % 2 == 0, "no headway"};
    }

    const float look = 0.7f + std::max(0.0f, speed) * 0.12f;
    const float below = RADIUS + 3.5f;
    const bool riding = grounded && OnCarrier(at);
    Ground ahead = GroundAt(at.x + look, at.y, below);

    if (riding) {
        // Stay on the platform until firm ground comes within a jump, then go for it.
        const bool firmNear = GroundAt(at.x + 1.2f, at.y, below) == Ground::Firm;
        if (firmNear) return {1, false, "stepping off the platform"};
        if (LandingInReach(at, false) &&
            GroundAt(at.x + JUMP_REACH * 0.6f, at.y + JUMP_RISE, JUMP_RISE + 4) == Ground::Firm)
            return {1, true, "jumping off the platform"};
        return {0, false, "riding"};
    }

    if (enemies_)
        if (auto plan = enemies_->Decide(*world_, *ball_, grounded))
            return {plan->horizontal, plan->jump, plan->reason};
    if (auto plan = bullets_.Decide(*world_, at, speed, grounded)) {
        if (plan->reason == BotBullets::WAITING) sinceBest_ = 0;
        return {plan->horizontal, plan->jump, plan->reason};
    }
    if (auto plan = lasers_.Decide(*world_, at, speed)) {
        // A beam that never goes out (its switch missed) is reported as no headway after a while.
        laserWait_ = plan->reason == BotLasers::WAITING ? laserWait_ + dt : 0;
        if (plan->reason == BotLasers::WAITING && laserWait_ < LASER_PATIENCE) sinceBest_ = 0;
        return {plan->horizontal, plan->jump, plan->reason};
    }
    laserWait_ = 0;
    if (auto plan = timed_.Decide(*world_, at, speed, dt)) {
        // Waiting out a rhythm is headway of its own.
        if (plan->reason == BotTimedHazards::WAITING) sinceBest_ = 0;
        return {plan->horizontal, plan->jump, plan->reason};
    }
    if (HarmAhead(at, look + 0.9f)) {
        if (!grounded) return {1, true, "clearing a hazard"};
        return {1, true, "jumping a hazard"};
    }
    if (WallAhead(at, look + 0.3f)) return {1, true, "jumping a wall"};
    if (ahead == Ground::None || ahead == Ground::Harmful) {
        // A gap: jump it when there is somewhere to land, else wait for a platform.
        if (!grounded) return {1, true, "over a gap"};
        if (LandingInReach(at, false)) return {1, true, "jumping a gap"};
        return {speed > 0.5f ? -1 : 0, false, "waiting for a platform"};
    }
    return {1, false, "rolling"};
}

}  // namespace game
