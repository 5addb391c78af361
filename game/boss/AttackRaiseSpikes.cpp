/*
 * Raises a set of spikes from the floor around the ball. Setup detaches and hides them,
 * StartAttack notes the floor height, and DoAttack gives each spike an x of its own and shows it
 * there. The ball's x comes from the sensor set through SetUp, or from the boss's own x when there
 * is none.
 */
#include "game/boss/AttackRaiseSpikes.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/weapons/RaiseSpikeController.h"
#include "game/boss/weapons/WeaponRandom.h"

namespace game {

void AttackRaiseSpikes::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<AttackRaiseSpikes>("AttackRaiseSpikes");
    RegisterTimeline(fields, false);
    fields.RefList("raiseSpikes", &AttackRaiseSpikes::raiseSpikes).Field("seed", &AttackRaiseSpikes::seed);
}

AttackRaiseSpikes::AttackRaiseSpikes() {
    // With these defaults the base timeline shakes the camera at 0.75 s and goes on to the prepare
    // phase at 1.5 s.
    isJumping = true;
    jumpingTime = 1.5f;
}

void AttackRaiseSpikes::Inject(engine::DiContainer& container) {
    BossAttackController::Inject(container);
    SetUp(container.TryResolve<BallRelativePosition>());
}

void AttackRaiseSpikes::SetUp(BallRelativePosition* ballRelative_) {
    ballRelative = ballRelative_;
}

void AttackRaiseSpikes::Setup() {
    BossAttackController::Setup();
    offsetBound = 1;
    random_ = WeaponRandom(seed, gameObject().name());
    for (RaiseSpikeController* spike : raiseSpikes) {
        if (!spike) continue;
        // Under the boss's parent the spikes no longer move along with the boss.
        ReParent(spike);
        spike->gameObject().SetActive(false);
    }
}

void AttackRaiseSpikes::StartAttack() {
    // Must come before the base call, which runs straight through to DoAttack, where posY is used,
    // when there is no jump and no delay.
    posY = GetYPositionTerrian();
    BossAttackController::StartAttack();
}

float AttackRaiseSpikes::Place(int index, float ballX, float offset, float min, float max) {
    const float side = index % 2 == 1 ? -1.0f : 1.0f;
    // For a ball at 2 in an arena from -4 to 8, index 1 with offset 5 lands at -3, and index 0
    // with offset 6.4 is held at 8. std::clamp needs min <= max, which GetRangeTerrian ensures.
    return std::clamp(ballX + side * offset, min, max);
}

void AttackRaiseSpikes::DoAttack() {
    const float ballX = BallX(ballRelative);
    const auto [min, max] = GetRangeTerrian();
    for (std::size_t i = 0; i < raiseSpikes.size(); ++i) {
        RaiseSpikeController* spike = raiseSpikes[i];
        // An empty slot still counts in the index, so the other spikes keep their sides.
        if (!spike) continue;
        posX = Place(static_cast<int>(i), ballX, RandomRange(random_, 0, SPREAD), min, max);
        spike->Showup({posX, posY, 0}, attackTime);
    }
}

void AttackRaiseSpikes::RetireWeapons() {
    for (RaiseSpikeController* spike : raiseSpikes)
        if (spike) spike->Retire();
}

}  // namespace game
