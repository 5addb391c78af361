/*
 * Times a spear drop from warning to strike to hiding. Showup pulls the spear back under this
 * object and hides it, a timer has Strike place and launch it, and a second timer collects it
 * again. The warned spot is this object's position, so the spear's start is worked out in local
 * coordinates around it.
 */
#include "game/boss/weapons/FallingSpearController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/boss/weapons/SpearController.h"
#include "game/boss/weapons/WeaponRandom.h"

namespace game {

void FallingSpearController::Awake() {
    if (!spear)
        engine::Log::Error("FallingSpearController on '" + gameObject().name() +
                           "': no spear to drop; it only warns");
    _collider2D = spear ? spear->gameObject().GetComponent<engine::Collider2D>() : nullptr;
    random_ = WeaponRandom(seed, gameObject().name());
}

void FallingSpearController::Showup(engine::Vector3 position, float totalTime) {
    // Cancels an earlier drop's strike or hide, which would otherwise cut into this one.
    StopTimers();
    delayTime = totalTime * 5 / 8;
    showTime = totalTime * 3 / 8;
    transform().SetPosition(position);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (warning) warning->SetActive(true);
    warning_ = true;
    if (spear) {
        spear->ResetSpear(&transform());
        spear->gameObject().SetActive(false);
    }
    After(delayTime, engine::TimeKind::Game, [this] {
        // RandomInt leaves out its upper end, so the angle is a whole number of degrees from 80 to
        // 99.
        Strike(90.0f + static_cast<float>(RandomInt(random_, -10, 10)));
        After(HIDE_AFTER, engine::TimeKind::Game, [this] {
            if (!spear) return;
            spear->ResetSpear(&transform());
            spear->gameObject().SetActive(false);
        });
    });
}

void FallingSpearController::Strike(float a) {
    lastAngle_ = a;
    if (warning) warning->SetActive(false);
    warning_ = false;
    if (!spear) return;
    spear->gameObject().SetActive(true);
    const float radians = a * engine::PI / 180.0f;
    // A point on the slanted line through the spot: 80 degrees gives x = 15 / 5.67, about 2.65, at
    // height 15.
    const engine::Vector3 at{DROP_HEIGHT / std::tan(radians), DROP_HEIGHT, 0};
    // Turned before SetUp, which moves the spear out from under this object.
    spear->transform().SetLocalRotation(a + 90);
    spear->SetUp(at, {0, 0, 0}, spearSpeed);
}

void FallingSpearController::Retire() {
    StopTimers();
    warning_ = false;
    if (warning) warning->SetActive(false);
    if (spear) {
        spear->Retire();
        spear->ResetSpear(&transform());
    }
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

}  // namespace game
