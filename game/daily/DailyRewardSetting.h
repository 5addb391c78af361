#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/daily/DailyRewardItem.h"

namespace game {

class SettingsFile;

// The configured days of the daily reward cycle, in day order.
struct DailyRewardSetting {
    std::vector<DailyRewardItem> dataRewards;

    // The text-line form, "day,type,value,replaceType,replaceValue": lines of one day merge into it; a
    // line adds a reward when its value reads as a number and a replacement when its replacement value
    // does. A line whose day or kinds do not read is refused and named in `errors`.
    static DailyRewardSetting FromLines(std::string_view text, std::vector<std::string>* errors = nullptr);
    // The JSON form at `path`: {"dataRewards":[{"idDay":1,"reward":[{"type":"Coin","value":300}],
    // "replaceReward":[]}]}; a string there is read as the text-line form.
    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     DailyRewardSetting& out);

    // Problems of a cycle of `numberDayInReward` days: every day from 1 to N once and in order, at least
    // one reward a day, and a replacement for a day whose rewards (skins, hearts) can all become unusable.
    std::vector<std::string> Check(int numberDayInReward) const;
    const DailyRewardItem* Day(int idDay) const;
};

}  // namespace game
