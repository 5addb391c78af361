/*
 * Loads one boss's tuning from JSON so that it is taken over whole or not at all. Read fills a
 * copy of the current values, and Problems checks the ranges only if reading added no error. The
 * copy replaces the old values once both steps have passed, so a single bad field leaves the whole
 * record as it was.
 */
#include "game/boss/BossSetting.h"

#include <algorithm>

#include "game/core/SettingsFile.h"

namespace game {

namespace {

template <class V>
void ReadIfPresent(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                   const char* field, V& out) {
    // Testing first keeps file.Read away from absent fields, which are allowed here.
    if (object.contains(field)) file.Read(object, path, field, out);
}

// Reads a list of objects with two int fields each; the member pointers say where the values go,
// so coin drops and skills share this code. The list replaces the old one instead of adding to it,
// so an empty list clears the table. If the list or an entry is of the wrong kind, `out` stays
// untouched.
template <class R>
void ReadTable(SettingsFile& file, const nlohmann::json& object, const std::string& path, const char* field,
               const char* first, int R::*firstMember, const char* second, int R::*secondMember,
               std::vector<R>& out) {
    auto found = object.find(field);
    if (found == object.end()) return;
    const std::string tablePath = path + "." + field;
    if (!found->is_array()) {
        file.AddError(tablePath, "expected a list");
        return;
    }
    std::vector<R> table;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& entry = (*found)[i];
        const std::string entryPath = tablePath + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            file.AddError(entryPath, "expected an object");
            return;
        }
        R row;
        file.Read(entry, entryPath, first, row.*firstMember);
        file.Read(entry, entryPath, second, row.*secondMember);
        table.push_back(row);
    }
    out = std::move(table);
}

}  // namespace

void BossSetting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                       BossSetting& out) {
    BossSetting read = out;
    // The file may already hold errors from other records, so only growth counts: with 2 before
    // and still 2 after, this boss's fields were read without one.
    const std::size_t errors = file.Errors().size();
    ReadIfPresent(file, object, path, "heart", read.heart);
    ReadIfPresent(file, object, path, "dame", read.dame);
    ReadIfPresent(file, object, path, "reward", read.reward);
    ReadTable(file, object, path, "dropCoins", "HP", &DropCoinSetting::HP, "coin", &DropCoinSetting::coin,
              read.dropCoins);
    ReadIfPresent(file, object, path, "moveSpeed", read.moveSpeed);
    ReadIfPresent(file, object, path, "idleTime", read.idleTime);
    ReadIfPresent(file, object, path, "stunTime", read.stunTime);
    if (object.contains("rigidbodyType2D")) {
        std::string name;
        file.Read(object, path, "rigidbodyType2D", name);
        if (name == "dynamic")
            read.rigidbodyType2D = engine::RigidbodyType2D::Dynamic;
        else if (name == "kinematic")
            read.rigidbodyType2D = engine::RigidbodyType2D::Kinematic;
        else if (name == "static")
            read.rigidbodyType2D = engine::RigidbodyType2D::Static;
        else
            file.AddError(path + ".rigidbodyType2D", "expected dynamic, kinematic or static");
    }
    ReadTable(file, object, path, "skills", "HP", &BossSkillSetting::HP, "idSkill",
              &BossSkillSetting::idSkill, read.skills);
    if (file.Errors().size() != errors) return;
    const std::vector<std::string> problems = Problems(read);
    for (const std::string& problem : problems) {
        // Splits at the colon: "heart: must be at least 1" becomes a path ending in ".heart" and
        // the message after it. The 2 skips the colon and the space, so each text from Problems
        // must keep that form.
        const std::size_t colon = problem.find(':');
        file.AddError(path + "." + problem.substr(0, colon), problem.substr(colon + 2));
    }
    if (problems.empty()) out = read;
}

std::vector<std::string> BossSetting::Problems(const BossSetting& setting) {
    std::vector<std::string> problems;
    if (setting.heart < 1) problems.push_back("heart: must be at least 1");
    if (setting.dame < 0) problems.push_back("dame: must not be negative");
    if (setting.reward < 0) problems.push_back("reward: must not be negative");
    // Written as a negated test so that NaN, which fails the comparison, is refused too.
    if (!(setting.moveSpeed > 0))
        problems.push_back("moveSpeed: must be above 0 (the boss would never reach a wall)");
    if (!(setting.idleTime >= 0)) problems.push_back("idleTime: must not be negative");
    if (!(setting.stunTime > 0))
        problems.push_back("stunTime: must be above 0 (the boss could never be hurt)");
    return problems;
}

int BossSetting::LargestDrop(const std::vector<DropCoinSetting>& dropCoins) {
    // Starting from 0, an empty table gives 0; drops of 5, 20 and 10 give 20.
    int most = 0;
    for (const DropCoinSetting& drop : dropCoins) most = std::max(most, drop.coin);
    return most;
}

}  // namespace game
