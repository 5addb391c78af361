/*
 * Reads the wheel's sectors from text lines or JSON and checks the result. Read takes either form:
 * a string under listSpinRewards goes through FromLines, anything else is read entry by entry, and
 * both replace out as a whole. Mistakes are treated differently: a refused text line adds no
 * sector, while a JSON entry is kept and its errors are added to the file. Check then looks at the
 * whole list and reports problems without changing it.
 */
#include "game/wheel/LuckySpinSetting.h"

#include <cmath>
#include <optional>
#include <set>

#include "game/core/PlayerPrefsHelper.h"
#include "game/core/SettingsFile.h"
#include "game/core/TextLines.h"
#include "game/daily/RewardTypeName.h"

namespace game {

namespace {

// A blank field gives no value, so a caller can tell it from a written 0.
std::optional<float> Number(std::string_view field) {
    const std::string_view trimmed = TextLines::Trim(field);
    if (trimmed.empty()) return std::nullopt;
    return PlayerPrefsHelper::ParseFloat(trimmed);
}

// Must stay in step with LuckySpinUIController::ValidateItem, which swaps these two prize types
// for their replacement.
bool CanBecomeUnusable(RewardType type) {
    return type == RewardType::Skin || type == RewardType::Heart;
}

void ReadType(SettingsFile& file, const nlohmann::json& entry, const std::string& path, const char* field,
              RewardType& out) {
    std::string name;
    file.Read(entry, path, field, name);
    // Parsing is tried just for a string that is present; otherwise out keeps the default it came
    // with.
    if (entry.contains(field) && entry[field].is_string() && !RewardTypeName::Parse(name, out))
        file.AddError(path + "." + field, "'" + name + "' is not a RewardType");
}

}  // namespace

LuckySpinSetting LuckySpinSetting::FromLines(std::string_view text, std::vector<std::string>* errors) {
    LuckySpinSetting setting;
    TextLines::ForEach(text, [&](std::string_view line, int number) {
        const std::vector<std::string_view> fields = TextLines::Split(line);
        // Returning its result leaves the lambda for this line before the push_back, so a refused
        // line adds no sector.
        auto refuse = [&](const std::string& why) {
            if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
        };
        if (fields.size() != 6) return refuse("expected 6 fields, got " + std::to_string(fields.size()));
        ItemLuckySpin item;
        const std::optional<int> id = TextLines::ParseInt(fields[0]);
        const std::optional<float> percent = Number(fields[1]);
        const std::optional<float> value = Number(fields[3]);
        if (!id) return refuse("the id is not a number");
        if (!percent) return refuse("the percent is not a number");
        if (!value) return refuse("the prize value is not a number");
        if (!RewardTypeName::Parse(fields[2], item.rewardType))
            return refuse("'" + std::string(fields[2]) + "' is not a RewardType");
        item.id = *id;
        item.percent = *percent;
        item.rewardValue = *value;
        if (!TextLines::Trim(fields[4]).empty()) {
            if (!RewardTypeName::Parse(fields[4], item.replaceRewardType))
                return refuse("'" + std::string(fields[4]) + "' is not a RewardType");
            // An unreadable replacement value becomes 0 without an error here; Check reports it
            // when the prize is a skin or hearts.
            item.replaceRewardValue = Number(fields[5]).value_or(0);
        }
        setting.listSpinRewards.push_back(item);
    });
    return setting;
}

void LuckySpinSetting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                            LuckySpinSetting& out) {
    auto found = object.find("listSpinRewards");
    const std::string listPath = path + ".listSpinRewards";
    if (found != object.end() && found->is_string()) {
        std::vector<std::string> errors;
        out = FromLines(found->get<std::string>(), &errors);
        for (const std::string& error : errors) file.AddError(listPath, error);
        return;
    }
    LuckySpinSetting read;
    file.ReadObjects(object, path, "listSpinRewards",
                     [&](const nlohmann::json& entry, const std::string& itemPath) {
                         ItemLuckySpin item;
                         file.Read(entry, itemPath, "id", item.id);
                         file.Read(entry, itemPath, "percent", item.percent);
                         ReadType(file, entry, itemPath, "rewardType", item.rewardType);
                         file.Read(entry, itemPath, "rewardValue", item.rewardValue);
                         ReadType(file, entry, itemPath, "replaceRewardType", item.replaceRewardType);
                         file.Read(entry, itemPath, "replaceRewardValue", item.replaceRewardValue);
                         read.listSpinRewards.push_back(item);
                     });
    out = std::move(read);
}

std::vector<std::string> LuckySpinSetting::Check() const {
    std::vector<std::string> problems;
    if (listSpinRewards.empty()) problems.push_back("the wheel has no sectors");
    double total = 0;
    std::set<int> ids;
    for (const ItemLuckySpin& item : listSpinRewards) {
        const std::string name = "sector " + std::to_string(item.id);
        // Written as a negation so that NaN is reported too.
        if (!(item.percent > 0)) problems.push_back(name + ": its weight must be above 0");
        total += item.percent;
        if (!ids.insert(item.id).second) problems.push_back(name + ": the id is used twice");
        // The replacement is given without a second test, so it must not itself be a skin or
        // hearts. The default of Coin 0 is reported as well, since it would give nothing.
        if (CanBecomeUnusable(item.rewardType) &&
            (CanBecomeUnusable(item.replaceRewardType) || !(item.replaceRewardValue > 0)))
            problems.push_back(name + ": a skin or heart prize needs a coin or bonus replacement");
    }
    // The tolerance absorbs rounding: three weights of 33.3333 pass at 99.9999, three of 33.33 are
    // reported at 99.99.
    if (!listSpinRewards.empty() && std::fabs(total - 100) > 1e-3)
        problems.push_back("the weights add up to " + std::to_string(total) + ", not 100");
    return problems;
}

}  // namespace game
