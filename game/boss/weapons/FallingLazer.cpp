/*
 * Runs one warn-then-fire cycle: Showup shows the warning and sets two timers, which swap it for
 * the beam and later hide the object.
 */
#include "game/boss/weapons/FallingLazer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void FallingLazer::Showup(engine::Vector3 position, float timeAttack) {
    if (!lazer && !warnedNoBeam_) {
        warnedNoBeam_ = true;
        engine::Log::Error("FallingLazer on '" + gameObject().name() + "': no beam to drop; it only warns");
    }
    // A Showup during a running cycle restarts it; the old timers would otherwise cut the new one
    // short.
    StopTimers();
    // Two thirds warn and one third fires: a timeAttack of 3 gives 2 and 1.
    delayTime = 2 * timeAttack / 3;
    showTime = timeAttack - delayTime;
    transform().SetPosition(position);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (lazer) lazer->SetActive(false);
    if (warning) warning->SetActive(true);
    warning_ = true;
    After(delayTime, engine::TimeKind::Game, [this] {
        if (warning) warning->SetActive(false);
        warning_ = false;
        if (lazer) lazer->SetActive(true);
    });
    After(delayTime + showTime, engine::TimeKind::Game, [this] {
        if (lazer) lazer->SetActive(false);
        gameObject().SetActive(false);
    });
}

bool FallingLazer::IsFiring() const {
    return lazer && lazer->activeInHierarchy();
}

void FallingLazer::Retire() {
    StopTimers();
    // The stopped timers can no longer reset these, so it is done here.
    warning_ = false;
    if (warning) warning->SetActive(false);
    if (lazer) lazer->SetActive(false);
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

}  // namespace game
