#pragma once

#include <nlohmann/json.hpp>

#include "game/wheel/LuckySpinSetting.h"
#include "game/wheel/LuckySpinUIController.h"

namespace game {

class SettingsFile;

// Reads "luckySpinSetting" of the system settings file: the sectors (checked) and the wheel's geometry.
struct WheelSettingsReader {
    static constexpr const char* SECTION = "luckySpinSetting";
    static void Read(SettingsFile& file, const nlohmann::json& root, LuckySpinSetting& sectors,
                     LuckySpinUIController::LuckySpinUISetting& ui);
};

}  // namespace game
