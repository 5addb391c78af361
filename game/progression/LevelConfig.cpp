#include "game/progression/LevelConfig.h"

#include <array>
#include <cctype>
#include <charconv>

namespace game {

namespace {

constexpr std::array<const char*, 7> LEVEL_TYPE_NAMES = {"VeryEasy", "Easy",  "Normal", "Hard",
                                                         "VeryHard", "Bonus", "Boss"};

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsRunEnd(LevelType type) {
    return type == LevelType::Bonus || type == LevelType::Boss;
}

}  // namespace

bool ParseLevelType(std::string_view name, LevelType& out) {
    name = Trim(name);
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

LevelConfig LevelConfig::FromLines(std::string_view text) {
    LevelConfig config;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty()) continue;
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        while (true) {
            std::size_t comma = line.find(',', start);
            fields.push_back(
                line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        fields.resize(std::max<std::size_t>(fields.size(), 4));
        LevelConfigItem item;
        std::string_view id = Trim(fields[0]);
        std::from_chars(id.data(), id.data() + id.size(), item.id);
        if (!ParseLevelType(fields[1], item.type)) item.type = LevelType::Normal;
        item.icon = std::string(Trim(fields[2]));
        item.prefabName = std::string(Trim(fields[3]));
        config.levels.push_back(std::move(item));
    }
    return config;
}

}  // namespace game
