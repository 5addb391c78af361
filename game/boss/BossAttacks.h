#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/boss/BossController.h"

namespace game {

// The boss's `nth` attack component of exactly class A (not a subclass), in the template's order.
// A boss lacking it says so in one line naming the boss class and the attack; its turn then goes
// straight to the stun, and the other attacks keep their skill ids.
template <class A>
A* FindBossAttack(BossController& boss, const char* bossClass, const char* attackClass, int nth = 0) {
    int seen = 0;
    for (A* attack : boss.gameObject().GetComponents<A>()) {
        if (typeid(*attack) != typeid(A)) continue;
        if (seen++ == nth) return attack;
    }
    engine::Log::Error(boss.Who() + ": " + bossClass + " has no " + (nth > 0 ? "second " : std::string()) +
                       attackClass);
    return nullptr;
}

}  // namespace game
