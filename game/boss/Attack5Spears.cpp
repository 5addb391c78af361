/*
 * Throws the boss's spears as one volley with a single sound. Setup hides them until the first
 * attack, DoAttack hands the list to Launch, and RetireWeapons calls them in. Empty places in the
 * list are skipped throughout.
 */
#include "game/boss/Attack5Spears.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/weapons/SpearController.h"

namespace game {

void Attack5Spears::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<Attack5Spears>("Attack5Spears");
    RegisterTimeline(fields, false);
    fields.Field("spearSpeed", &Attack5Spears::spearSpeed).RefList("spears", &Attack5Spears::spears);
}

void Attack5Spears::Setup() {
    BossAttackController::Setup();
    for (SpearController* spear : spears)
        if (spear) spear->gameObject().SetActive(false);
}

void Attack5Spears::Launch(const std::vector<SpearController*>& volley, float showFor) {
    for (SpearController* spear : volley) {
        if (!spear) continue;
        // The same spears are thrown again in each attack, so every one is shown and reset against
        // the boss before it gets its speed; the hide timer starts last, with the launch.
        spear->gameObject().SetActive(true);
        spear->ResetSpear(&transform());
        spear->SetUp({0, 0, 0}, spearSpeed);
        spear->HideAfter(showFor);
    }
}

void Attack5Spears::DoAttack() {
    CreateSoundJump(1, false);
    Launch(spears, SHOW_TIME);
}

void Attack5Spears::RetireWeapons() {
    for (SpearController* spear : spears)
        if (spear) spear->Retire();
}

}  // namespace game
