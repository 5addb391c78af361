/*
 * Sets up a boss with two spear attacks: it takes over its bound settings, lists the attacks and
 * leaves the rest to BossController.
 */
#include "game/boss/Boss1.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/boss/Attack5Spears.h"
#include "game/boss/Attack5Spears2Turn.h"
#include "game/boss/BossAttacks.h"

namespace game {

void Boss1::Register(engine::ComponentRegistry& registry) {
    registry.Register<Boss1>("Boss1");
}

void Boss1::Contructor(const Boss1Setting* setting_) {
    hasSetting = setting_ != nullptr;
    // With no record bound, setting keeps its defaults and hasSetting makes SetUp warn about it.
    if (setting_) setting = *setting_;
}

void Boss1::Inject(engine::DiContainer& container) {
    BossController::Inject(container);
    Contructor(container.TryResolve<Boss1Setting>());
}

void Boss1::SetUp() {
    if (!hasSetting) engine::Log::Warning(Who() + ": no Boss1Setting bound; it fights with the defaults");
    BossController::SetUp(setting);
    attacks = {FindBossAttack<Attack5Spears>(*this, "Boss1", "Attack5Spears"),
               FindBossAttack<Attack5Spears2Turn>(*this, "Boss1", "Attack5Spears2Turn")};
    type = Type::InGround;
    // Runs last, once the settings, the attack list and the type are in place.
    BossController::SetUp();
}

}  // namespace game
