/*
 * Plays other attack components of the same object in turn, as if they were one attack. Setup
 * turns the configured indices into pointers, and DoAttack starts a routine that starts each
 * attack, polls it until it completes and moves on. After the last one the routine completes the
 * mix itself.
 */
#include "game/boss/AttackMix.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/boss/BossAttackControllerFields.h"

namespace game {

void AttackMix::Register(engine::ComponentRegistry& registry) {
    registry.Register<AttackMix>("AttackMix").Field("attacks", &AttackMix::attackOrder);
}

void AttackMix::Setup() {
    BossAttackController::Setup();
    isJumping = false;
    attackDelayTime = 0;
    // With no jump, delay, attack time or cool-down, the base timeline goes straight to DoAttack
    // and sets no timer, so Sequence alone decides when the mix ends.
    attackTime = -1;
    afterATKTime = 0;
    ANIM_PREPARE_ATTACK.clear();
    ANIM_ATTACK.clear();
    ANIM_AFTER_ATTACK.clear();
    attacks.clear();
    // The mix is in this list too and takes up an index. For spikes, spears, mix the order 0, 1
    // plays spikes, then spears, and 2 is refused as the mix itself. Adding or moving attack
    // components shifts these numbers.
    std::vector<BossAttackController*> all = gameObject().GetComponents<BossAttackController>();
    for (int index : attackOrder) {
        BossAttackController* attack = index >= 0 && index < static_cast<int>(all.size())
                                           ? all[static_cast<std::size_t>(index)]
                                           : nullptr;
        if (!attack || attack == this) {
            engine::Log::Error("AttackMix on '" + gameObject().name() + "': attack " + std::to_string(index) +
                               " is not another attack of the boss; it is left out");
            continue;
        }
        attacks.push_back(attack);
    }
}

void AttackMix::StartAttack() {
    BossAttackController::StartAttack();
}

void AttackMix::DoAttack() {
    // A routine left from an earlier start would step through the same attacks alongside the new
    // one.
    StopAllRoutines();
    running_ = false;
    if (attacks.empty()) {
        engine::Log::Warning("AttackMix on '" + gameObject().name() +
                             "': no attacks to mix; it ends at once");
        B4_AfterAttack();
        return;
    }
    running_ = true;
    StartRoutine(Sequence());
}

void AttackMix::OnDisable() {
    // A routine stopped midway never reaches the line at its end that clears this flag.
    running_ = false;
}

engine::Routine AttackMix::Sequence() {
    int indexStart = -1;
    std::size_t index = 0;
    while (true) {
        if (attackComplete) {
            co_await engine::NextFrame();
            break;
        }
        // True once per attack: -1 < 0 starts the first, then 0 < 0 holds until index becomes 1.
        if (indexStart < static_cast<int>(index)) {
            attacks[index]->StartAttack();
            indexStart = static_cast<int>(index);
        }
        if (attacks[static_cast<std::size_t>(indexStart)]->IsAttackCompleted()) {
            attacks[index]->EndAttack();
            ++index;
            // With no cool-down this sets attackComplete at once. The next pass checks that before
            // it reads attacks[index], so the index one past the end is never used.
            if (index >= attacks.size()) B4_AfterAttack();
        }
        co_await engine::EndOfFrame();
    }
    running_ = false;
}

}  // namespace game
