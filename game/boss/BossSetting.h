#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"

namespace game {

class SettingsFile;

// Coins rained when a hit leaves the boss with HP hearts.
struct DropCoinSetting {
    int HP = 0;
    int coin = 0;
};

// From HP hearts down to one above the next entry's HP, the boss uses attack idSkill.
struct BossSkillSetting {
    int HP = 0;
    int idSkill = 0;
};

// A boss's tuning. The values that would hang a fight (no hearts, a boss that never moves, a stun that
// never lets the ball land) are refused when read, naming the boss and the field.
struct BossSetting {
    int heart = 3;
    int dame = 1;
    int reward = 0;
    std::vector<DropCoinSetting> dropCoins;
    float moveSpeed = 2.5f;
    float idleTime = 3;
    float stunTime = 5;
    engine::RigidbodyType2D rigidbodyType2D = engine::RigidbodyType2D::Dynamic;
    std::vector<BossSkillSetting> skills;

    virtual ~BossSetting() = default;

    // Reads the fields `object` has; each missing one keeps its value.
    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     BossSetting& out);
    // What is wrong with the values, one line per field ("heart: must be at least 1"); empty when usable.
    static std::vector<std::string> Problems(const BossSetting& setting);
    // The largest coin drop of the table: how many coins a boss level must place.
    static int LargestDrop(const std::vector<DropCoinSetting>& dropCoins);
};

}  // namespace game
