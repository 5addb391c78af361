/*
 * Binds the members of the shared attack timeline to their template keys, through the type T of
 * each attack, so an attack class registers what it inherits as its own fields.
 */
#pragma once

#include <string>

#include "engine/core/FieldReaders.h"
#include "game/boss/BossAttackController.h"

namespace game {

template <class T>
void BossAttackController::RegisterTimeline(engine::FieldList<T>& fields, bool endsItself) {
    fields.template Field<float>("offsetBound", &T::offsetBound)
        .template Field<bool>("isJumping", &T::isJumping)
        .template Field<float>("jumpingTime", &T::jumpingTime)
        .template Field<std::string>("ANIM_PREPARE_ATTACK", &T::ANIM_PREPARE_ATTACK)
        .template Field<float>("attackDelayTime", &T::attackDelayTime)
        .template Field<std::string>("ANIM_ATTACK", &T::ANIM_ATTACK)
        .template Field<bool>("isRepeat_Anim_Attack", &T::isRepeat_Anim_Attack)
        .template Field<std::string>("ANIM_AFTER_ATTACK", &T::ANIM_AFTER_ATTACK)
        .template Field<float>("afterATKTime", &T::afterATKTime);
    if (endsItself) {
        fields.template Field<float>("attackTime", &T::attackTime);
        return;
    }
    // The ordinary reader runs first, so a malformed value keeps its own error text. Only a value
    // that was read reaches the range test, where 0 and -1 are refused and 0.1 passes.
    engine::ValueReader<float> positive = [](const nlohmann::json& value, float& out, std::string& error) {
        if (!engine::ReadValue(value, out, error)) return false;
        if (out > 0) return true;
        error = "must be above 0: this attack ends only when its time is up";
        return false;
    };
    fields.template Field<float>("attackTime", &T::attackTime, positive);
}

}  // namespace game
