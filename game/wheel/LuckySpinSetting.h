#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/wheel/ItemLuckySpin.h"

namespace game {

class SettingsFile;

// The wheel's sectors in wheel order.
struct LuckySpinSetting {
    std::vector<ItemLuckySpin> listSpinRewards;

    // The text-line form, "id,percent,type,value,replaceType,replaceValue"; an empty replacement type
    // gives the replacement Coin 0. A line that does not read is refused and named in `errors`.
    static LuckySpinSetting FromLines(std::string_view text, std::vector<std::string>* errors = nullptr);
    // The JSON form at `path`: {"listSpinRewards":[{"id":1,"percent":25,"rewardType":"Coin",
    // "rewardValue":100,"replaceRewardType":"Coin","replaceRewardValue":0}]}; a string there is read as
    // the text-line form.
    static void Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                     LuckySpinSetting& out);
    // Problems: no sectors, a weight not above 0, weights that do not add up to 100, repeated ids, a
    // skin or heart prize without a coin or bonus replacement.
    std::vector<std::string> Check() const;
};

}  // namespace game
