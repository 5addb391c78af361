/*
 * Loads the two starting balances through one loop over name and member-pointer pairs, so both get
 * the same check.
 */
#include "game/economy/CurrencySetting.h"

#include "game/core/SettingsFile.h"

namespace game {

void CurrencySetting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                           CurrencySetting& out) {
    for (auto [field, member] : {std::pair{"startCoin", &CurrencySetting::startCoin},
                                 std::pair{"startHeart", &CurrencySetting::startHeart}}) {
        // Read into a copy, so a rejected negative number never reaches `out`.
        int value = out.*member;
        file.Read(object, path, field, value);
        if (value < 0) {
            file.AddError(path + "." + field, "a balance cannot start below 0");
            continue;
        }
        out.*member = value;
    }
}

}  // namespace game
