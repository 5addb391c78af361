/*
 * Fills the eight boss records from the settings file and binds them in the container. Read
 * changes the records in place, so whoever already shares one sees the new values.
 */
#include "game/boss/BossSettings.h"

#include "engine/di/DiContainer.h"
#include "game/core/SettingsFile.h"

namespace game {

void BossSettings::Read(SettingsFile& file, BossSettings& out) {
    const nlohmann::json* group = file.Object(file.root(), "", "bossSettings");
    // Without the group the records keep their values.
    if (!group) return;
    // Index 0 goes with "boss1", so the order here must follow the numbering. Through these base
    // pointers only the fields of BossSetting are read and assigned.
    BossSetting* records[] = {out.boss1.get(), out.boss2.get(), out.boss3.get(), out.boss4.get(),
                              out.boss5.get(), out.boss6.get(), out.boss7.get(), out.boss8.get()};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "boss" + std::to_string(i + 1);
        if (const nlohmann::json* object = file.Object(*group, "bossSettings", name.c_str()))
            BossSetting::Read(file, *object, "bossSettings." + name, *records[i]);
    }
}

void BossSettings::Bind(engine::DiContainer& container) const {
    container.BindInstance(boss1);
    container.BindInstance(boss2);
    container.BindInstance(boss3);
    container.BindInstance(boss4);
    container.BindInstance(boss5);
    container.BindInstance(boss6);
    container.BindInstance(boss7);
    container.BindInstance(boss8);
}

}  // namespace game
