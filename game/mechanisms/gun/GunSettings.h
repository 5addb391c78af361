#pragma once

#include "game/mechanisms/gun/BulletPool.h"
#include "game/mechanisms/gun/GunSetting.h"
#include "game/mechanisms/gun/Lazer8Tronc.h"

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;

// The records guns and lasers read: elementSetting.gun, elementSetting.lazer8Tronc and
// poolSetting.bullet. A record with a bad field keeps its defaults and the file names the field.
struct GunSettings {
    GunSetting gun;
    Lazer8Tronc::Settings lazer8Tronc;
    BulletPool::Settings bullet;

    GunSettings();
    static void Read(SettingsFile& file, GunSettings& out);
    void Bind(engine::DiContainer& container) const;
};

}  // namespace game
