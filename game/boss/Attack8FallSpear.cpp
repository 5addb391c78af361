/*
 * Drops a volley of spears at random spots around the ball. Setup seeds the draws and hides the
 * spears, StartAttack fixes the height, and DoAttack combines that height with the ball's x at
 * that moment.
 */
#include "game/boss/Attack8FallSpear.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/weapons/FallingSpearController.h"
#include "game/boss/weapons/WeaponRandom.h"

namespace game {

void Attack8FallSpear::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<Attack8FallSpear>("Attack8FallSpear");
    RegisterTimeline(fields, false);
    fields.RefList("fallSpears", &Attack8FallSpear::fallSpears).Field("seed", &Attack8FallSpear::seed);
}

void Attack8FallSpear::Inject(engine::DiContainer& container) {
    BossAttackController::Inject(container);
    SetUp(container.TryResolve<BallRelativePosition>());
}

void Attack8FallSpear::SetUp(BallRelativePosition* ballRelative_) {
    ballRelative = ballRelative_;
}

void Attack8FallSpear::Setup() {
    BossAttackController::Setup();
    // Seeded anew in every Setup from the seed and the object's name, so the sequence of draws
    // starts over with it.
    random_ = WeaponRandom(seed, gameObject().name());
    for (FallingSpearController* spear : fallSpears) {
        if (!spear) continue;
        ReParent(spear);
        spear->gameObject().SetActive(false);
    }
}

void Attack8FallSpear::StartAttack() {
    // Taken ahead of the base call so that the height is ready whenever the attack's timeline
    // reaches DoAttack.
    posY = GetYPositionTerrian();
    BossAttackController::StartAttack();
}

void Attack8FallSpear::DoAttack() {
    // Read once, so the whole volley spreads around one spot. With the ball at x = 10, the spears
    // land between 1.5 and 18.5, each with its own draw.
    const float ballX = BallX(ballRelative);
    for (FallingSpearController* spear : fallSpears) {
        if (!spear) continue;
        spear->Showup({ballX + RandomRange(random_, -SPREAD, SPREAD), posY, 0}, attackTime);
    }
    After(SOUND_DELAY, [this] { CreateSoundJump(1, false); });
}

void Attack8FallSpear::RetireWeapons() {
    for (FallingSpearController* spear : fallSpears)
        if (spear) spear->Retire();
}

}  // namespace game
