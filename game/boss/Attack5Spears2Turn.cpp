/*
 * Extends the single volley with a second list of spears. Each override lets the base deal with
 * the first list and then treats its own the same way, except that the second volley is only
 * queued in DoAttack, not launched.
 */
#include "game/boss/Attack5Spears2Turn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/boss/BossAttackControllerFields.h"
#include "game/boss/weapons/SpearController.h"

namespace game {

void Attack5Spears2Turn::Register(engine::ComponentRegistry& registry) {
    auto& fields = registry.Register<Attack5Spears2Turn>("Attack5Spears2Turn");
    RegisterTimeline(fields, false);
    // The types are spelled out because pointers to inherited members have the base class's type;
    // naming the field type lets them convert to this class. `spearsround2` is declared here and
    // needs no help.
    fields.Field<float>("spearSpeed", &Attack5Spears2Turn::spearSpeed)
        .RefList<SpearController*>("spears", &Attack5Spears2Turn::spears)
        .RefList("spearsround2", &Attack5Spears2Turn::spearsround2);
}

void Attack5Spears2Turn::Setup() {
    Attack5Spears::Setup();
    for (SpearController* spear : spearsround2)
        if (spear) spear->gameObject().SetActive(false);
}

void Attack5Spears2Turn::DoAttack() {
    Attack5Spears::DoAttack();
    for (SpearController* spear : spearsround2) {
        if (!spear) continue;
        // The spear waits for its volley on the boss, hidden; its own timer launches it.
        spear->ResetSpear(&transform());
        // Counted from the attack, the second volley leaves at 2 s and hides at 2 + 4 = 6 s, one
        // second after the first volley's 5 s.
        spear->LaunchAfter(SECOND_VOLLEY_DELAY, spearSpeed, SECOND_VOLLEY_SHOW);
    }
}

void Attack5Spears2Turn::RetireWeapons() {
    Attack5Spears::RetireWeapons();
    for (SpearController* spear : spearsround2)
        if (spear) spear->Retire();
}

}  // namespace game
