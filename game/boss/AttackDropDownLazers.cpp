/*
 * Brings lasers down from above the ball, alternating between its two sides. Setup seeds the draws
 * and hides the lasers, and DoAttack places each one from the ball's position at that moment.
 * RetireWeapons calls them in; empty places in the list are skipped.
 */
#include "game/boss/AttackDropDownLazers.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/weapons/FallingLazer.h"
#include "game/boss/weapons/WeaponRandom.h"

namespace game {

void AttackDropDownLazers::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<AttackDropDownLazers>("AttackDropDownLazers");
    RegisterTimeline(fields, false);
    fields.RefList("lazes", &AttackDropDownLazers::lazes).Field("seed", &AttackDropDownLazers::seed);
}

void AttackDropDownLazers::Inject(engine::DiContainer& container) {
    BossAttackController::Inject(container);
    SetUp(container.TryResolve<BallRelativePosition>());
}

void AttackDropDownLazers::SetUp(BallRelativePosition* ballRelative_) {
    ballRelative = ballRelative_;
}

void AttackDropDownLazers::Setup() {
    BossAttackController::Setup();
    // Restarts the draws at each Setup, from the seed and the object's name.
    random_ = WeaponRandom(seed, gameObject().name());
    for (FallingLazer* lazer : lazes) {
        if (!lazer) continue;
        ReParent(lazer);
        lazer->gameObject().SetActive(false);
    }
}

void AttackDropDownLazers::DoAttack() {
    const float ballX = BallX(ballRelative);
    // Without a ball to ask, the boss's own height stands in for the ball's.
    const float ballY =
        ballRelative && ballRelative->GetBall() ? ballRelative->YCurentPosition() : transform().position().y;
    for (std::size_t i = 0; i < lazes.size(); ++i) {
        if (!lazes[i]) continue;
        // Even places go right of the ball and odd ones left: with the ball at x = 10 and a draw
        // of 3, place 0 lands at 13 and place 1 at 7. The side follows the place in the list, so
        // an empty place does not change the side of the lasers after it.
        const float side = i % 2 == 1 ? -1.0f : 1.0f;
        lazes[i]->Showup({ballX + side * RandomRange(random_, 0, SPREAD), ballY + HEIGHT, 0}, attackTime);
    }
}

void AttackDropDownLazers::RetireWeapons() {
    for (FallingLazer* lazer : lazes)
        if (lazer) lazer->Retire();
}

}  // namespace game
