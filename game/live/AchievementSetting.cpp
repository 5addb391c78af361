/*
 * Reads the kinds of mission from text lines and looks them up by deed or by id. One table ties
 * each AchievementType to its name, and parsing, naming and listing all go through it. FromLines
 * builds the setting with that parser, and FormatAchievementText later puts a mission's target
 * into the description of its kind.
 */
#include "game/live/AchievementSetting.h"

#include <array>
#include <utility>

#include "game/core/TextLines.h"

namespace game {

namespace {

struct TypeName {
    AchievementType type;
    const char* name;
};

// A type without a row here fails to parse, is named "" and is left out of AllAchievementTypes.
// The order of the rows is the order of that list.
constexpr std::array<TypeName, 13> TYPE_NAMES = {{
    {AchievementType::ThreeStar, "ThreeStar"},
    {AchievementType::PassLevel, "PassLevel"},
    {AchievementType::Login, "Login"},
    {AchievementType::CollectCoin, "CollectCoin"},
    {AchievementType::DefeatBoss, "DefeatBoss"},
    {AchievementType::CollectStar, "CollectStar"},
    {AchievementType::DefeatHardLevel, "DefeatHardLevel"},
    {AchievementType::PassLevelAgain, "PassLevelAgain"},
    {AchievementType::UnlockBall, "UnlockBall"},
    {AchievementType::RewardLuckyWheel, "RewardLuckyWheel"},
    {AchievementType::WatchVideo, "WatchVideo"},
    {AchievementType::PassLevelWithoutLoseHeart, "PassLevelWithoutLoseHeart"},
    {AchievementType::UnlockAllAchievementBall, "UnlockAllAchievementBall"},
}};

}  // namespace

// The match is exact, including case, once the name is trimmed. On failure `out` keeps its old
// value.
bool ParseAchievementType(std::string_view name, AchievementType& out) {
    name = TextLines::Trim(name);
    for (const TypeName& entry : TYPE_NAMES) {
        if (name == entry.name) {
            out = entry.type;
            return true;
        }
    }
    return false;
}

const char* AchievementTypeName(AchievementType type) {
    for (const TypeName& entry : TYPE_NAMES)
        if (entry.type == type) return entry.name;
    return "";
}

const std::vector<AchievementType>& AllAchievementTypes() {
    // Built on the first call and then kept, so the returned reference stays valid for later
    // callers.
    static const std::vector<AchievementType> all = [] {
        std::vector<AchievementType> types;
        for (const TypeName& entry : TYPE_NAMES) types.push_back(entry.type);
        return types;
    }();
    return all;
}

const AchievementItem* AchievementSetting::FindByType(AchievementType type) const {
    for (const AchievementItem& item : listItems)
        if (item.type == type) return &item;
    return nullptr;
}

const AchievementItem* AchievementSetting::FindById(int id) const {
    for (const AchievementItem& item : listItems)
        if (item.id == id) return &item;
    return nullptr;
}

AchievementSetting AchievementSetting::FromLines(std::string_view text, std::vector<std::string>* errors) {
    AchievementSetting setting;
    TextLines::ForEach(text, [&](std::string_view line, int number) {
        std::vector<std::string_view> fields = TextLines::Split(line);
        // Pads short lines so that reading fields 1 and 2 stays in bounds. A line "7" becomes "7",
        // "", "" and is refused for its empty kind, while "7,Login" is accepted with an empty
        // description.
        fields.resize(std::max<std::size_t>(fields.size(), 3));
        std::optional<int> id = TextLines::ParseInt(fields[0]);
        AchievementItem item;
        if (!id || !ParseAchievementType(fields[1], item.type)) {
            if (errors)
                errors->push_back("line " + std::to_string(number) + ": '" + std::string(line) +
                                  "' has no readable id and kind");
            return;
        }
        item.id = *id;
        item.des = std::string(TextLines::Trim(fields[2]));
        setting.listItems.push_back(std::move(item));
    });
    return setting;
}

std::string FormatAchievementText(std::string_view des, int target) {
    std::string text(des);
    const std::string value = std::to_string(target);
    // The search goes on after the inserted number, so replaced text is not scanned again. With
    // target 20, "Win {0} of {0}" becomes "Win 20 of 20".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace game
