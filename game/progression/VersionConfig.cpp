/*
 * Applies a single correction to the unlocked level, guarded by a stored flag. The version is
 * passed into the second constructor, so the check can run with a version other than the build's.
 */
#include "game/progression/VersionConfig.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/live/AchievementController.h"

#ifndef ROLLICK_VERSION
// This fallback differs from FIXED_VERSION, so a build without a version setting raises no level.
#define ROLLICK_VERSION "0.0.0"
#endif

namespace game {

namespace {
constexpr int FIXED_LEVEL = 81;
}

const char* VersionConfig::BuildVersion() {
    return ROLLICK_VERSION;
}

VersionConfig::VersionConfig(engine::DiContainer& container)
    : VersionConfig(container.Resolve<AchievementController>(), BuildVersion()) {}

VersionConfig::VersionConfig(AchievementController& achievementController_, std::string version)
    : achievementController(achievementController_), version_(std::move(version)) {}

void VersionConfig::FixedLevel() {
    if (PlayerPrefsHelper::GetBool(PlayerPrefKeys::KEY_FIXED_LEVEL, false)) return;
    if (version_ == FIXED_VERSION) {
        const int bosses = achievementController.CountProgress(AchievementType::DefeatBoss);
        engine::Log::Info("FixedLevel: DefeatBoss progress " + std::to_string(bosses));
        // Setting 81 on a player already past it would take levels away.
        if (bosses > 1 && GameStatic::LEVEL < FIXED_LEVEL) GameStatic::SET_LEVEL(FIXED_LEVEL);
    }
    // The flag is set whatever the version was, so a profile first seen on another version is not
    // corrected later.
    PlayerPrefsHelper::SetBool(PlayerPrefKeys::KEY_FIXED_LEVEL, true);
    PlayerPrefsHelper::Save();
}

}  // namespace game
