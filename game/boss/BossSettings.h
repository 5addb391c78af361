#pragma once

#include <memory>

#include "game/boss/Boss1Setting.h"

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;

// bossSettings of the game settings: one record per boss, each bound once for the scene.
struct BossSettings {
    std::shared_ptr<Boss1Setting> boss1 = std::make_shared<Boss1Setting>();
    std::shared_ptr<Boss2Setting> boss2 = std::make_shared<Boss2Setting>();
    std::shared_ptr<Boss3Setting> boss3 = std::make_shared<Boss3Setting>();
    std::shared_ptr<Boss4Setting> boss4 = std::make_shared<Boss4Setting>();
    std::shared_ptr<Boss5Setting> boss5 = std::make_shared<Boss5Setting>();
    std::shared_ptr<Boss6Setting> boss6 = std::make_shared<Boss6Setting>();
    std::shared_ptr<Boss7Setting> boss7 = std::make_shared<Boss7Setting>();
    std::shared_ptr<Boss8Setting> boss8 = std::make_shared<Boss8Setting>();

    // Reads the fields each record has; a value that would hang a fight is an error naming the boss
    // and the field ("bossSettings.boss3.moveSpeed").
    static void Read(SettingsFile& file, BossSettings& out);
    void Bind(engine::DiContainer& container) const;
};

}  // namespace game
