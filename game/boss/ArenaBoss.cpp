/*
 * Tells the component registry how a boss is read from its template, then assembles the boss from
 * what was read. Range checks refuse bad setting values during reading, with a message for the
 * template's writer. SetUp hands the setting to the base, turns the attack numbers into the
 * object's own attack components, runs the base's own SetUp, and last checks the object for things
 * a boss must not carry.
 */
#include "game/boss/ArenaBoss.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/boss/IAttack.h"
#include "game/elements/IDealDamage.h"

namespace game {

namespace {

// Adds a range test to the plain reader. A value of the wrong type keeps ReadValue's message,
// while a readable one out of range gets `message`: a heart of 0 reads as an int and then fails.
// Callers spell out V because it cannot be deduced from a lambda passed as a function pointer.
template <class V>
engine::ValueReader<V> Checked(bool (*ok)(V), const char* message) {
    return [ok, message](const nlohmann::json& value, V& out, std::string& error) {
        if (!engine::ReadValue(value, out, error)) return false;
        if (ok(out)) return true;
        error = message;
        return false;
    };
}

}  // namespace

void ArenaBoss::Register(engine::ComponentRegistry& registry) {
    engine::FieldList<DropCoinSetting> drop;
    drop.Field("HP", &DropCoinSetting::HP).Field("coin", &DropCoinSetting::coin);
    engine::FieldList<BossSkillSetting> skill;
    skill.Field("HP", &BossSkillSetting::HP).Field("idSkill", &BossSkillSetting::idSkill);
    engine::FieldList<BossSetting> fields;
    fields
        .Field("heart", &BossSetting::heart, Checked<int>([](int v) { return v >= 1; }, "must be at least 1"))
        .Field("dame", &BossSetting::dame, Checked<int>([](int v) { return v >= 0; }, "must not be negative"))
        .Field("reward", &BossSetting::reward,
               Checked<int>([](int v) { return v >= 0; }, "must not be negative"))
        .Record("dropCoins", &BossSetting::dropCoins, drop)
        .Field("moveSpeed", &BossSetting::moveSpeed,
               Checked<float>([](float v) { return v > 0; },
                              "must be above 0: the boss would never reach a wall"))
        .Field("idleTime", &BossSetting::idleTime,
               Checked<float>([](float v) { return v >= 0; }, "must not be negative"))
        .Field("stunTime", &BossSetting::stunTime,
               Checked<float>([](float v) { return v > 0; }, "must be above 0: the boss could never be hurt"))
        .Enum("rigidbodyType2D", &BossSetting::rigidbodyType2D,
              {{"dynamic", engine::RigidbodyType2D::Dynamic},
               {"kinematic", engine::RigidbodyType2D::Kinematic},
               {"static", engine::RigidbodyType2D::Static}})
        .Record("skills", &BossSetting::skills, skill);
    registry.Register<ArenaBoss>("ArenaBoss")
        .Record("setting", &ArenaBoss::setting, fields)
        .Field("attacks", &ArenaBoss::attackOrder)
        .Enum<BossController::Type>("type", &ArenaBoss::type,
                                    {{"InGround", BossController::Type::InGround},
                                     {"Fly", BossController::Type::Fly},
                                     {"Jump", BossController::Type::Jump}});
}

void ArenaBoss::SetUp() {
    BossController::SetUp(setting);
    // Emptied first so that a repeated SetUp does not append the attacks a second time.
    attacks.clear();
    std::vector<IAttack*> all;
    // Only attacks are counted, in component order; other components between them do not shift the
    // numbers.
    for (engine::Component* c : gameObject().GetComponents<engine::Component>())
        if (auto* attack = dynamic_cast<IAttack*>(c)) all.push_back(attack);
    // With attacks A, B and C, an order of 2, 0, 0 gives C, A, A: repeats are allowed. A number
    // out of range is logged and skipped, so the attacks after it move up one place.
    for (int index : attackOrder) {
        if (index < 0 || index >= static_cast<int>(all.size())) {
            engine::Log::Error(Who() + ": attack " + std::to_string(index) + " is not one of its " +
                               std::to_string(all.size()) + " attack components; it is left out");
            continue;
        }
        attacks.push_back(all[static_cast<std::size_t>(index)]);
    }
    // Called once the setting and the attack list are in place. The checks after it can only
    // withdraw `setUp_`, never grant it.
    BossController::SetUp();
    // A damage component would hurt the ball that stomps the boss, and an "Enemy" tag would let the
    // ball kill it like an enemy: the boss hurts and is hurt only through its states.
    for (engine::Component* c : gameObject().GetComponents<engine::Component>())
        if (dynamic_cast<IDealDamage*>(c)) {
            engine::Log::Error(Who() + ": carries a damage component");
            setUp_ = false;
        }
    if (gameObject().CompareTag("Enemy")) {
        engine::Log::Error(Who() + ": is tagged \"Enemy\"");
        setUp_ = false;
    }
}

}  // namespace game
