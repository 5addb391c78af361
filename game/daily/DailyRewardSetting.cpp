/*
 * Turns the configured daily cycle into a list of days and checks it. Read chooses the form: a
 * string under "dataRewards" goes through FromLines, anything else through ReadObjects and
 * ReadRewards, and either result replaces the caller's setting as a whole. A refused line or item
 * is reported and left out while the rest is still read, so the list can come back incomplete.
 * Check judges the finished list and returns its findings as text, without changing anything.
 */
#include "game/daily/DailyRewardSetting.h"

#include <optional>

#include "game/core/PlayerPrefsHelper.h"
#include "game/core/SettingsFile.h"
#include "game/core/TextLines.h"
#include "game/daily/RewardTypeName.h"

namespace game {

namespace {

// A blank field gives no value without reaching the parser, which is how a line leaves out its
// reward or its replacement.
std::optional<float> Number(std::string_view field) {
    const std::string_view trimmed = TextLines::Trim(field);
    if (trimmed.empty()) return std::nullopt;
    return PlayerPrefsHelper::ParseFloat(trimmed);
}

// These are the kinds for which ValidateDailyRewardItem::IsValidate can answer false. The two must
// agree, or Check would miss a day that can end up with nothing to grant.
bool CanBecomeUnusable(RewardType type) {
    return type == RewardType::Skin || type == RewardType::Heart;
}

// Appends the accepted items to `out` in file order. A missing list is an error, while an empty
// array passes here and is left for Check to judge.
void ReadRewards(SettingsFile& file, const nlohmann::json& entry, const std::string& path, const char* field,
                 std::vector<RewardItem>& out) {
    auto found = entry.find(field);
    const std::string listPath = path + "." + field;
    if (found == entry.end()) {
        file.AddError(listPath, "is missing");
        return;
    }
    if (!found->is_array()) {
        file.AddError(listPath, "expected an array, got " + engine::DescribeJson(*found));
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string itemPath = listPath + "[" + std::to_string(i) + "]";
        const nlohmann::json& item = (*found)[i];
        if (!item.is_object()) {
            file.AddError(itemPath, "expected an object, got " + engine::DescribeJson(item));
            continue;
        }
        RewardItem reward;
        std::string type;
        file.Read(item, itemPath, "type", type);
        file.Read(item, itemPath, "value", reward.value);
        // Without a string in the field there is no name to look up, so this message is kept for
        // text that was really read.
        if (item.contains("type") && item["type"].is_string() && !RewardTypeName::Parse(type, reward.type)) {
            file.AddError(itemPath + ".type", "'" + type + "' is not a RewardType");
            continue;
        }
        out.push_back(reward);
    }
}

}  // namespace

DailyRewardSetting DailyRewardSetting::FromLines(std::string_view text, std::vector<std::string>* errors) {
    DailyRewardSetting setting;
    TextLines::ForEach(text, [&](std::string_view line, int number) {
        const std::vector<std::string_view> fields = TextLines::Split(line);
        // Returns nothing, so `return refuse(...)` reports the problem and leaves the lambda for
        // this line only; later lines are still read.
        auto refuse = [&](const std::string& why) {
            if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
        };
        if (fields.size() != 5) return refuse("expected 5 fields, got " + std::to_string(fields.size()));
        const std::optional<int> day = TextLines::ParseInt(fields[0]);
        if (!day || *day < 1) return refuse("the day is not a number from 1");
        const std::optional<float> value = Number(fields[2]);
        const std::optional<float> replaceValue = Number(fields[4]);
        RewardItem reward;
        RewardItem replacement;
        // A kind is looked up only when its value reads as a number. Both kinds are checked before
        // the day is found or added, so a refused line never leaves an empty day behind.
        if (value && !RewardTypeName::Parse(fields[1], reward.type))
            return refuse("'" + std::string(fields[1]) + "' is not a RewardType");
        if (replaceValue && !RewardTypeName::Parse(fields[3], replacement.type))
            return refuse("'" + std::string(fields[3]) + "' is not a RewardType");
        // Lines "2,Coin,100,Coin,50" and "2,Heart,1,Coin,20" give one day 2 with two rewards and
        // two replacements. The pointer is good for this line only, since a later push_back may
        // move the days.
        DailyRewardItem* item = nullptr;
        for (DailyRewardItem& existing : setting.dataRewards)
            if (existing.idDay == *day) item = &existing;
        if (item == nullptr) {
            // Days stand in the order they first appear and are not sorted; Check reports any that
            // are out of place.
            setting.dataRewards.push_back(DailyRewardItem{*day, {}, {}});
            item = &setting.dataRewards.back();
        }
        if (value) {
            reward.value = *value;
            item->reward.push_back(reward);
        }
        if (replaceValue) {
            replacement.value = *replaceValue;
            item->replaceReward.push_back(replacement);
        }
    });
    return setting;
}

void DailyRewardSetting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                              DailyRewardSetting& out) {
    auto found = object.find("dataRewards");
    const std::string listPath = path + ".dataRewards";
    if (found != object.end() && found->is_string()) {
        std::vector<std::string> errors;
        out = FromLines(found->get<std::string>(), &errors);
        for (const std::string& error : errors) file.AddError(listPath, error);
        return;
    }
    // Filled aside and then moved into `out`, so days held before the call never mix with the new
    // ones.
    DailyRewardSetting read;
    file.ReadObjects(object, path, "dataRewards",
                     [&](const nlohmann::json& entry, const std::string& itemPath) {
                         DailyRewardItem day;
                         file.Read(entry, itemPath, "idDay", day.idDay);
                         ReadRewards(file, entry, itemPath, "reward", day.reward);
                         ReadRewards(file, entry, itemPath, "replaceReward", day.replaceReward);
                         read.dataRewards.push_back(std::move(day));
                     });
    out = std::move(read);
}

std::vector<std::string> DailyRewardSetting::Check(int numberDayInReward) const {
    std::vector<std::string> problems;
    if (numberDayInReward < 1) problems.push_back("numberDayInReward must be at least 1");
    if (static_cast<int>(dataRewards.size()) != numberDayInReward)
        problems.push_back(std::to_string(dataRewards.size()) + " days configured for a cycle of " +
                           std::to_string(numberDayInReward));
    for (std::size_t i = 0; i < dataRewards.size(); ++i) {
        const DailyRewardItem& day = dataRewards[i];
        const std::string name = "day at " + std::to_string(i) + " (idDay " + std::to_string(day.idDay) + ")";
        // Together with the size test this proves the days are exactly 1 to N, with no gap or
        // duplicate. Ids 1, 3, 2 give two problems, at positions 1 and 2.
        if (day.idDay != static_cast<int>(i) + 1)
            problems.push_back(name + ": expected idDay " + std::to_string(i + 1));
        if (day.reward.empty()) problems.push_back(name + ": has no reward");
        // Starts false for an empty day, which was already reported above. One coin or bonus
        // reward is enough to clear it, because that reward can be granted whatever the player
        // owns.
        bool allCanGo = !day.reward.empty();
        for (const RewardItem& item : day.reward) allCanGo = allCanGo && CanBecomeUnusable(item.type);
        // Every replacement must be of a lasting kind, because Validate hands the replacement list
        // over without filtering it.
        bool replacementUsable = !day.replaceReward.empty();
        for (const RewardItem& item : day.replaceReward)
            replacementUsable = replacementUsable && !CanBecomeUnusable(item.type);
        if (allCanGo && !replacementUsable)
            problems.push_back(
                name + ": its rewards can all become unusable and it has no coin or bonus replacement");
    }
    return problems;
}

// Gives the first day with this id, or null. The pointer leads into dataRewards and does not
// outlive a change to that list.
const DailyRewardItem* DailyRewardSetting::Day(int idDay) const {
    for (const DailyRewardItem& day : dataRewards)
        if (day.idDay == idDay) return &day;
    return nullptr;
}

}  // namespace game
