/*
 * Sets up a boss that drops enemies, plays a mix and calls down lasers. SetUp links the attack
 * components to what they aim with, the ball sensor for the lasers and the boss itself for the
 * charge, before the general boss set-up runs.
 */
#include "game/boss/Boss3.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/boss/AttackDropDownLazers.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/AttackFollowBall.h"
#include "game/boss/AttackMix.h"
#include "game/boss/BossAttacks.h"

namespace game {

void Boss3::Register(engine::ComponentRegistry& registry) {
    registry.Register<Boss3>("Boss3");
}

void Boss3::Contructor(const Boss3Setting* setting_) {
    hasSetting = setting_ != nullptr;
    // Skipped when nothing is bound, which leaves the default settings in use.
    if (setting_) setting = *setting_;
}

void Boss3::Inject(engine::DiContainer& container) {
    BossController::Inject(container);
    Contructor(container.TryResolve<Boss3Setting>());
}

void Boss3::SetUp() {
    if (!hasSetting) engine::Log::Warning(Who() + ": no Boss3Setting bound; it fights with the defaults");
    BossController::SetUp(setting);
    auto* drop = FindBossAttack<AttackDropEnemy>(*this, "Boss3", "AttackDropEnemy");
    auto* mix = FindBossAttack<AttackMix>(*this, "Boss3", "AttackMix");
    auto* lazers = FindBossAttack<AttackDropDownLazers>(*this, "Boss3", "AttackDropDownLazers");
    if (lazers) lazers->SetUp(ballRelativePosition);
    // The charge is no attack of its own here: a mix of the template runs it.
    if (auto* charge = FindBossAttack<AttackFollowBall>(*this, "Boss3", "AttackFollowBall"))
        charge->SetUp(this);
    // Positions stay fixed even if a lookup failed, since a missing attack is kept as null.
    attacks = {drop, mix, lazers};
    type = Type::InGround;
    // The overload without arguments finishes the set-up and comes after the list and type it may
    // need; the one above only passes the settings on.
    BossController::SetUp();
}

}  // namespace game
