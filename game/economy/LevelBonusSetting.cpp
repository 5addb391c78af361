/*
 * Loads the level bonuses field by field, so one bad number does not stop the other from being
 * read.
 */
#include "game/economy/LevelBonusSetting.h"

#include <utility>

#include "game/core/SettingsFile.h"

namespace game {

void LevelBonusSetting::Read(SettingsFile& file, const nlohmann::json& object, const std::string& path,
                             LevelBonusSetting& out) {
    for (auto [field, member] : {std::pair{"numberHeartAdd", &LevelBonusSetting::numberHeartAdd},
                                 std::pair{"percentCoinAdd", &LevelBonusSetting::percentCoinAdd}}) {
        // Starting from the present value means that a field the read leaves untouched keeps its
        // default.
        int value = out.*member;
        file.Read(object, path, field, value);
        // Zero is accepted and simply means no bonus; a negative number is reported under its full
        // path.
        if (value < 0) {
            file.AddError(path + "." + field, "a bonus cannot be below 0");
            continue;
        }
        out.*member = value;
    }
}

}  // namespace game
