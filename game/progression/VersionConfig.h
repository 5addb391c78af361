#pragma once

#include <string>

#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
}

namespace game {

class AchievementController;

// A one-time fix-up on the main menu: players of version 1.1.1 who had beaten more than one boss
// get level 81 unlocked. It only ever raises the unlocked level, and runs once per profile.
class VersionConfig : public engine::IInitializable {
  public:
    static constexpr const char* FIXED_VERSION = "1.1.1";
    // This build's version text (a build setting).
    static const char* BuildVersion();

    explicit VersionConfig(engine::DiContainer& container);
    VersionConfig(AchievementController& achievementController, std::string version);
    void Initialize() override { FixedLevel(); }

    void FixedLevel();

    AchievementController& achievementController;

  private:
    std::string version_;
};

}  // namespace game
