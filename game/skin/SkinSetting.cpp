/*
 * Reads the skin catalogue from text and judges whether it can be used. FromLines keeps each line
 * with a readable id and kind, whatever its other fields hold. Check then reports problems without
 * changing the list, and DropUnusable removes the entries whose ids would break look-ups.
 */
#include "game/skin/SkinSetting.h"

#include <array>
#include <utility>

#include "game/core/TextLines.h"

namespace game {

namespace {

// In the order of the SkinType values, since both conversions use the position as the enum's
// number.
constexpr std::array<const char*, 5> SKIN_TYPE_NAMES = {"Free", "Coin", "Premium", "Achievement",
                                                        "Exclusive"};

bool IsFigureName(const std::string& name) {
    if (name.rfind("a_", 0) != 0) return false;
    std::optional<int> index = TextLines::ParseInt(std::string_view(name).substr(2));
    // Building the name again refuses other spellings of a number: "a_07" can never equal "a_7".
    return index && *index >= 1 && *index <= SkinSetting::FIGURE_COUNT &&
           name == "a_" + std::to_string(*index);
}

}  // namespace

// The match is case-sensitive after trimming, and `out` keeps its old value when no name fits.
bool ParseSkinType(std::string_view name, SkinType& out) {
    name = TextLines::Trim(name);
    for (std::size_t i = 0; i < SKIN_TYPE_NAMES.size(); ++i) {
        if (name == SKIN_TYPE_NAMES[i]) {
            out = static_cast<SkinType>(i);
            return true;
        }
    }
    return false;
}

const char* SkinTypeName(SkinType type) {
    auto index = static_cast<std::size_t>(type);
    return index < SKIN_TYPE_NAMES.size() ? SKIN_TYPE_NAMES[index] : "";
}

SkinSetting SkinSetting::FromLines(std::string_view text, std::vector<std::string>* errors) {
    SkinSetting setting;
    TextLines::ForEach(text, [&](std::string_view line, int number) {
        std::vector<std::string_view> fields = TextLines::Split(line);
        // Pads short lines with empty fields so the reads below stay in bounds; "5,Free" gets
        // three of them and leaves both names empty.
        fields.resize(std::max<std::size_t>(fields.size(), 5));
        std::optional<int> id = TextLines::ParseInt(fields[0]);
        SkinItem item;
        if (!id || !ParseSkinType(fields[1], item.type)) {
            if (errors)
                errors->push_back("line " + std::to_string(number) + ": '" + std::string(line) +
                                  "' has no readable id and kind");
            // Leaves only this line's callback, so the following lines are still read.
            return;
        }
        item.id = *id;
        item.price = TextLines::ParseInt(fields[2]).value_or(0);
        item.nameShow = std::string(fields[3]);
        item.nameSkinSpine = std::string(fields[4]);
        setting.listSkins.push_back(std::move(item));
    });
    return setting;
}

std::vector<std::string> SkinSetting::Check(const std::set<int>& missionIds) const {
    std::vector<std::string> problems;
    std::set<int> ids;
    bool free = false;
    for (const SkinItem& skin : listSkins) {
        const std::string name = "skin " + std::to_string(skin.id);
        if (skin.id <= 0) problems.push_back(name + ": the id must be above 0");
        // The insert fails on an id already seen, so the second and later uses are reported, not
        // the first.
        if (!ids.insert(skin.id).second) problems.push_back(name + ": the id is used twice");
        if (skin.type == SkinType::Free) free = true;
        if (skin.type == SkinType::Achievement && !missionIds.count(skin.price))
            problems.push_back(name + ": its price " + std::to_string(skin.price) + " names no mission");
        if (!IsFigureName(skin.nameSkinSpine))
            problems.push_back(name + ": its figure '" + skin.nameSkinSpine + "' is not one of a_1 ... a_" +
                               std::to_string(FIGURE_COUNT));
    }
    if (!free) problems.push_back("no skin is Free, so a new player would own none");
    return problems;
}

void SkinSetting::DropUnusable() {
    std::set<int> ids;
    // The first entry of a repeated id stays, the same one GetSkin would find: ids 1, 2, 1, 0
    // become 1, 2.
    std::erase_if(listSkins,
                  [&](const SkinItem& skin) { return skin.id <= 0 || !ids.insert(skin.id).second; });
}

}  // namespace game
