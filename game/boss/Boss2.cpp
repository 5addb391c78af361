/*
 * Sets up a boss with spikes, falling spears and a mix of attacks. Inject copies the bound
 * settings, and SetUp finds the attack components, gives two of them the boss's ball sensor and
 * then runs the general boss set-up.
 */
#include "game/boss/Boss2.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/Attack8FallSpear.h"
#include "game/boss/AttackMix.h"
#include "game/boss/AttackRaiseSpikes.h"
#include "game/boss/BossAttacks.h"

namespace game {

void Boss2::Register(engine::ComponentRegistry& registry) {
    registry.Register<Boss2>("Boss2");
}

void Boss2::Contructor(const Boss2Setting* setting_) {
    hasSetting = setting_ != nullptr;
    // Works on a copy, so changes to setting during a fight do not reach the bound record.
    if (setting_) setting = *setting_;
}

void Boss2::Inject(engine::DiContainer& container) {
    BossController::Inject(container);
    Contructor(container.TryResolve<Boss2Setting>());
}

void Boss2::SetUp() {
    if (!hasSetting) engine::Log::Warning(Who() + ": no Boss2Setting bound; it fights with the defaults");
    BossController::SetUp(setting);
    auto* spikes = FindBossAttack<AttackRaiseSpikes>(*this, "Boss2", "AttackRaiseSpikes");
    auto* spears = FindBossAttack<Attack8FallSpear>(*this, "Boss2", "Attack8FallSpear");
    auto* mix = FindBossAttack<AttackMix>(*this, "Boss2", "AttackMix");
    if (spikes) spikes->SetUp(ballRelativePosition);
    if (spears) spears->SetUp(ballRelativePosition);
    // An attack that was not found stays in the list as null, so the others keep their positions.
    attacks = {spikes, spears, mix};
    type = Type::InGround;
    BossController::SetUp();
    // Set after the base SetUp, so nothing in there can overwrite it.
    ANIM_STUN = "stun1";
}

}  // namespace game
