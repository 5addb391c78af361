/*
 * Hangs a block of spears until the ball comes within reach, then drops it and makes it solid
 * where it lands. Check polls the ball's offset and reschedules itself while a test is still open.
 * FallCheck schedules Fall, which frees the body with its boxes still triggers. SpearsInSpearsDown
 * then reports contacts to ResetTrigger, which accepts one landing and ends the polling.
 */
#include "game/mechanisms/spear/SpearsDown.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/BallRelativePosition.h"

namespace game {

void SpearsDown::Register(engine::ComponentRegistry& registry) {
    registry.Register<SpearsDown>("SpearsDown")
        .Ref("woodenSpears", &SpearsDown::woodenSpears)
        .Ref("spears", &SpearsDown::spears)
        .Ref("warning", &SpearsDown::warning);
    registry.Register<SpearsInSpearsDown>("SpearsInSpearsDown");
}

void SpearsDown::Inject(engine::DiContainer& container) {
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
    if (auto* configured = container.TryResolve<Settings>()) settings = *configured;
}

void SpearsDown::Start() {
    _transform = &transform();
    body = gameObject().GetComponent<engine::Rigidbody2D>();
    // While the block hangs its boxes are disabled, so they touch nothing. Fall enables them as
    // triggers, and ResetTrigger finally makes them solid.
    for (engine::BoxCollider2D* c : {woodenSpears, spears}) {
        if (!c) continue;
        c->SetTrigger(true);
        c->SetEnabled(false);
    }
    if (body) {
        // The gravity scale can be set now because a kinematic body ignores gravity; it takes
        // effect when Fall makes the body dynamic.
        body->SetGravityScale(settings.speed);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
    } else {
        engine::Log::Error("SpearsDown '" + gameObject().name() + "' has no rigid body; it cannot fall");
    }
    if (warning) warning->SetActive(false);
    spearsInSpearsDown = gameObject().GetComponentInChildren<SpearsInSpearsDown>(true);
    fallCheck_ = warningCheck_ = true;
    Check();
}

void SpearsDown::Check() {
    if (!fallCheck_ && !warningCheck_) return;
    if (ballRelativePosition && ballRelativePosition->GetBall()) {
        const engine::Vector3 ball = ballRelativePosition->CurentPosition();
        const engine::Vector3 at = _transform->position();
        // dx is a plain distance, but dy is signed and positive when the ball is below. A block at
        // y = 10 and a ball at y = 4, one unit aside, give dx = 1 and dy = 6, within the default
        // fall reach of 1.2 and 9.
        const float dx = std::fabs(ball.x - at.x), dy = at.y - ball.y;
        if (fallCheck_) FallCheck(dx, dy);
        if (warningCheck_) WarningCheck(dx, dy);
    }
    // Polling goes on even when there is no ball at the moment, so one that appears later is still
    // noticed.
    if (fallCheck_ || warningCheck_)
        checks_ = runtime().tweens().DelayedCall(Owner(), CHECK_INTERVAL, engine::TimeKind::Game,
                                                 [this] { Check(); });
}

void SpearsDown::FallCheck(float dx, float dy) {
    // No lower bound on dy: a ball above the block within reach sets it off too.
    if (!(dx <= settings.radiusDown && dy <= settings.radiusHieght)) return;
    // Cleared at once so that later polls, which go on for the warning, cannot schedule a second
    // fall during the delay.
    fallCheck_ = false;
    fall_ = runtime().tweens().DelayedCall(Owner(), settings.timeDelay, engine::TimeKind::Real,
                                           [this] { Fall(); });
}

void SpearsDown::WarningCheck(float dx, float dy) {
    // Fall has already hidden the sign by the time isDown is set, so all that is left is to end
    // this test.
    if (isDown) {
        warningCheck_ = false;
        return;
    }
    if (dx <= settings.radiusWarning && dy <= settings.radiusHieght) {
        if (isWarning || !warning) return;
        isWarning = true;
        warning->SetActive(true);
        engine::Transform* sign = &warning->transform();
        shake_ = runtime()
                     .tweens()
                     .Shake<engine::Vector2>([sign] { return sign->localScale(); },
                                             [sign](engine::Vector2 s) { sign->SetLocalScale(s); }, 2.0f,
                                             {1, 1}, 10, 90.0f, true)
                     .SetLoops(-1)
                     .SetOwner(Owner());
    } else if (isWarning) {
        HideWarning();
    }
}

void SpearsDown::HideWarning() {
    isWarning = false;
    // The shake is stopped before the scale is reset, or it could write over the reset. Stopped
    // midway it may leave the sign at an odd size, which would show the next time the sign
    // appears.
    shake_.Kill();
    if (!warning) return;
    warning->transform().SetLocalScale({1, 1});
    warning->SetActive(false);
}

void SpearsDown::Fall() {
    // The boxes are still triggers here, so the falling block reports what it meets without being
    // stopped by it.
    for (engine::BoxCollider2D* c : {woodenSpears, spears})
        if (c) c->SetEnabled(true);
    HideWarning();
    if (body) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->WakeUp();
    }
    isDown = true;
}

void SpearsDown::ResetTrigger(engine::Collider2D& other) {
    // Contacts before the fall and after the first landing are ignored.
    if (landed_ || !isDown) return;
    engine::GameObject& thing = other.gameObject();
    // The ball does not count as ground, so the block falls on through it and stays a trigger.
    if (thing.CompareTag(BALL_TAG)) return;
    landed_ = true;
    for (engine::BoxCollider2D* c : {woodenSpears, spears})
        if (c) c->SetTrigger(false);
    // On terrain the block becomes a child of what it hit, so it is carried along if that moves,
    // and gets a large mass. On anything else its body is just put to sleep.
    if (thing.CompareTag(TERRAIN_TAG)) {
        if (body) body->SetMass(LANDED_MASS);
        transform().SetParent(&thing.transform());
    } else if (body) {
        body->Sleep();
    }
    // Both flags go down as well as the pending call, since Check reschedules itself while either
    // is set.
    fallCheck_ = warningCheck_ = false;
    checks_.Kill();
}

void SpearsInSpearsDown::Awake() {
    spearsDown = gameObject().GetComponentInParent<SpearsDown>();
}

void SpearsInSpearsDown::OnTriggerEnter2D(engine::Collider2D& other) {
    Met(other);
}

void SpearsInSpearsDown::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Met(*collision.collider);
}

// Trigger and collision callbacks both end here, because the boxes change from triggers to solid
// on landing.
void SpearsInSpearsDown::Met(engine::Collider2D& other) {
    if (!spearsDown || other.isTrigger()) return;
    if (other.gameObject().CompareTag(BULLET_TAG)) return;
    spearsDown->ResetTrigger(other);
}

}  // namespace game
