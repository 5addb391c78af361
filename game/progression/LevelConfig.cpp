/*
 * Holds the level catalogue's logic: reading it from text lines, finding levels by number, cutting
 * out the stretch around a level and listing a catalogue's faults. FromLines is lenient and keeps
 * questionable items, while Check reports problems without changing anything, so a caller that
 * wants a sound catalogue runs both. The look-ups share GetLevel, so an unknown number has one
 * meaning for them: no item, treated as a Normal level.
 */
#include "game/progression/LevelConfig.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "game/core/TextLines.h"

namespace game {

namespace {

// The position of a name is the enumerator's value, used as an index by both functions below, so
// the order must follow LevelType.
constexpr std::array<const char*, 7> LEVEL_TYPE_NAMES = {"VeryEasy", "Easy",  "Normal", "Hard",
                                                         "VeryHard", "Bonus", "Boss"};

bool IsRunEnd(LevelType type) {
    return type == LevelType::Bonus || type == LevelType::Boss;
}

}  // namespace

// Matching is case-sensitive after trimming; on failure `out` keeps its old value.
bool ParseLevelType(std::string_view name, LevelType& out) {
    name = TextLines::Trim(name);
    for (std::size_t i = 0; i < LEVEL_TYPE_NAMES.size(); ++i) {
        if (name == LEVEL_TYPE_NAMES[i]) {
            out = static_cast<LevelType>(i);
            return true;
        }
    }
    return false;
}

const char* LevelTypeName(LevelType type) {
    auto index = static_cast<std::size_t>(type);
    return index < LEVEL_TYPE_NAMES.size() ? LEVEL_TYPE_NAMES[index] : "";
}

// The pointer refers into `levels`, so adding or removing items can invalidate it.
const LevelConfigItem* LevelConfig::GetLevel(int idLevel) const {
    for (const LevelConfigItem& item : levels)
        if (item.id == idLevel) return &item;
    return nullptr;
}

LevelType LevelConfig::GetTypeLevel(int currentLevel) const {
    const LevelConfigItem* item = GetLevel(currentLevel);
    return item ? item->type : LevelType::Normal;
}

bool LevelConfig::IsHardLevel(int idLevel) const {
    const LevelConfigItem* item = GetLevel(idLevel);
    return item && (item->type == LevelType::Hard || item->type == LevelType::VeryHard);
}

bool LevelConfig::IsBossLevel(int idLevel) const {
    const LevelConfigItem* item = GetLevel(idLevel);
    return item && item->type == LevelType::Boss;
}

// With levels 1 to 5 and Boss at 3 and 5, level 4 makes lastEnd 2 (the index of level 3), and the
// run is levels 4 and 5. Without a later Bonus or Boss the run goes on to the end of the list.
std::vector<LevelConfigItem> LevelConfig::GetProgress(int currentLevel) const {
    // Index of the last run end met up to the current level; -1 means the start of the list.
    long lastEnd = -1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (IsRunEnd(levels[i].type)) lastEnd = static_cast<long>(i);
        if (levels[i].id == currentLevel) break;
    }
    std::vector<LevelConfigItem> run;
    for (std::size_t i = static_cast<std::size_t>(lastEnd + 1); i < levels.size(); ++i) {
        run.push_back(levels[i]);
        if (IsRunEnd(levels[i].type)) break;
    }
    return run;
}

LevelConfig LevelConfig::FromLines(std::string_view text, std::vector<std::string>* errors) {
    LevelConfig config;
    TextLines::ForEach(text, [&](std::string_view line, int number) {
        std::vector<std::string_view> fields = TextLines::Split(line);
        // Padding to four makes the indexes below valid for short lines: "5,Hard" gives an empty
        // icon and prefabName.
        fields.resize(std::max<std::size_t>(fields.size(), 4));
        std::optional<int> id = TextLines::ParseInt(fields[0]);
        if (!id) {
            if (errors)
                errors->push_back("line " + std::to_string(number) + ": '" + std::string(line) +
                                  "' has no readable level number");
            // Leaves only the callback, so the import goes on with the next line.
            return;
        }
        LevelConfigItem item;
        item.id = *id;
        if (!ParseLevelType(fields[1], item.type)) item.type = LevelType::Normal;
        item.icon = std::string(TextLines::Trim(fields[2]));
        item.prefabName = std::string(TextLines::Trim(fields[3]));
        config.levels.push_back(std::move(item));
    });
    return config;
}

std::vector<std::string> LevelConfig::Check() const {
    std::vector<std::string> problems;
    std::set<int> ids;
    for (const LevelConfigItem& item : levels) {
        const std::string name = "level " + std::to_string(item.id);
        if (item.id <= 0) problems.push_back(name + ": the number must be above 0");
        if (!ids.insert(item.id).second) problems.push_back(name + ": the number is used twice");
        if (item.prefabName.empty()) problems.push_back(name + ": names no map (prefabName is empty)");
        // The checks below apply to bosses only; one meant for every level has to go above this
        // line.
        if (item.type != LevelType::Boss) continue;
        std::optional<int> boss = TextLines::ParseInt(item.icon);
        if (!boss || *boss < 1 || *boss > BOSS_COUNT)
            problems.push_back(name + ": a Boss level's icon must be a boss number from 1 to " +
                               std::to_string(BOSS_COUNT) + ", not '" + item.icon + "'");
    }
    // The game plays level after level by number: an empty catalogue or a gap leaves nothing to play.
    if (levels.empty()) problems.push_back("names no level: there is nothing to play");
    // The set is sorted, so rbegin is the highest number, and the empty test keeps it from being
    // read when there is none. Numbers 1, 2, 4 and 6 report only 3, because the loop stops at the
    // first gap.
    for (int n = 1; !ids.empty() && n < *ids.rbegin(); ++n)
        if (!ids.count(n)) {
            problems.push_back("level " + std::to_string(n) + " is missing: levels are numbered from 1 without a gap");
            break;
        }
    return problems;
}

}  // namespace game
