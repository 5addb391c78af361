/*
 * Reads the sectors first and then the geometry from one settings section, recording sector
 * problems on the file object instead of stopping.
 */
#include "game/wheel/WheelSettingsReader.h"

#include <string>

#include "game/core/SettingsFile.h"

namespace game {

void WheelSettingsReader::Read(SettingsFile& file, const nlohmann::json& root, LuckySpinSetting& sectors,
                               LuckySpinUIController::LuckySpinUISetting& ui) {
    const nlohmann::json* object = file.Object(root, "", SECTION);
    // Without the section, both outputs keep the values the caller passed in.
    if (object == nullptr) return;
    LuckySpinSetting::Read(file, *object, SECTION, sectors);
    // A bad sector does not end the read; the geometry below is still filled.
    for (const std::string& problem : sectors.Check())
        file.AddError(std::string(SECTION) + ".listSpinRewards", problem);
    if (const nlohmann::json* geometry = file.Object(*object, SECTION, "uiSetting"))
        LuckySpinUIController::LuckySpinUISetting::Read(file, *geometry, std::string(SECTION) + ".uiSetting",
                                                        ui);
}

}  // namespace game
