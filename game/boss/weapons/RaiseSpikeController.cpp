/*
 * Runs one cycle of warning, rising, holding and sinking on timers, then switches its own object
 * off. Showup sets the times and the place, and OnEnable starts the cycle from them. The spikes'
 * collider is switched on as the rise starts and off once they are down, and IsOut reads that
 * flag.
 */
#include "game/boss/weapons/RaiseSpikeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"

namespace game {

void RaiseSpikeController::Awake() {
    if (!Spikes)
        engine::Log::Error("RaiseSpikeController on '" + gameObject().name() +
                           "': no Spikes to raise; it only warns");
    _collider2D = Spikes ? Spikes->GetComponent<engine::Collider2D>() : nullptr;
    // Raised by a tween, the spikes' body must stay awake to meet a ball standing still.
    if (Spikes)
        if (auto* body = Spikes->GetComponent<engine::Rigidbody2D>()) body->SetSleepingAllowed(false);
}

void RaiseSpikeController::Showup(engine::Vector3 position, float totalTime) {
    // The eighths split 5 + 1 + 1 + 1: an attack of 4 seconds warns until 2.5, rises until 3,
    // holds until 3.5 and is down at 4.
    const float t = totalTime / 8;
    delayTime = 5 * t;
    upTime = showTime = downTime = t;
    transform().SetPosition(position);
    if (gameObject().activeSelf()) {
        // Placed again while out: the cycle starts over from the warning.
        OnEnable();
        return;
    }
    // Activation runs OnEnable, which reads the times and so needs them set above.
    gameObject().SetActive(true);
}

bool RaiseSpikeController::IsOut() const {
    return _collider2D && _collider2D->enabled() && gameObject().activeInHierarchy();
}

void RaiseSpikeController::OnEnable() {
    StopTimers();
    if (warning) warning->SetActive(true);
    warning_ = true;
    if (_collider2D) _collider2D->SetEnabled(false);
    // Without spikes there is no cycle: the warning stays on and the object does not switch itself
    // off.
    if (!Spikes) return;
    engine::Transform& spikes = Spikes->transform();
    const engine::Vector3 at = spikes.localPosition();
    spikes.SetLocalPosition({at.x, DOWN_Y, at.z});
    // Every step is timed from the start, so the cycle ends exactly at the attack's time.
    After(delayTime, engine::TimeKind::Game, [this] {
        if (warning) warning->SetActive(false);
        warning_ = false;
        if (_collider2D) _collider2D->SetEnabled(true);
        Keep(engine::DoLocalMoveY(runtime().tweens(), Spikes->transform(), UP_Y, upTime)
                 .SetEase(engine::Ease::Linear));
    });
    After(delayTime + upTime + showTime, engine::TimeKind::Game, [this] {
        Keep(engine::DoLocalMoveY(runtime().tweens(), Spikes->transform(), DOWN_Y, downTime)
                 .SetEase(engine::Ease::Linear));
    });
    After(delayTime + upTime + showTime + downTime, engine::TimeKind::Game, [this] {
        if (_collider2D) _collider2D->SetEnabled(false);
        // Being inactive again lets the next Showup start the cycle through SetActive.
        gameObject().SetActive(false);
    });
}

}  // namespace game
