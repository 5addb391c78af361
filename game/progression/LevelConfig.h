#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The kind of a level.
enum class LevelType { VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4, Bonus = 5, Boss = 6 };

bool ParseLevelType(std::string_view name, LevelType& out);
const char* LevelTypeName(LevelType type);

struct LevelConfigItem {
    int id = 0;
    LevelType type = LevelType::Normal;
    // For a Boss level, the boss number as text.
    std::string icon;
    // Name of the level template, loaded from "Map/" + prefabName.
    std::string prefabName;
};

// The level catalogue, a settings record shared by every scene. Look-ups scan `levels` in
// order and take the first item with the id.
class LevelConfig {
public:
    std::vector<LevelConfigItem> levels;

    const LevelConfigItem* GetLevel(int idLevel) const;
    LevelType GetTypeLevel(int currentLevel) const;
    bool IsHardLevel(int idLevel) const;
    bool IsBossLevel(int idLevel) const;
    // The run of levels that holds the current level, closing bonus or boss level included.
    std::vector<LevelConfigItem> GetProgress(int currentLevel) const;

    // The text-line import form: one level per line, "id,type,icon,prefabName". A kind that is not a
    // LevelType name reads as Normal; a line whose level number does not read is refused and named
    // in `errors`.
    static LevelConfig FromLines(std::string_view text, std::vector<std::string>* errors = nullptr);

    // Problems of a catalogue: no level at all, numbers not above 0, used twice or leaving a gap, a
    // level without a map, Boss icons that name no boss.
    std::vector<std::string> Check() const;

    static constexpr int BOSS_COUNT = 8;
};

}  // namespace game
