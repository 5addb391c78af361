/*
 * Checks how the gun and laser records of the settings file are read into GunSettings. One test
 * reads the shipped file and expects usable values; the other spoils one field at a time in a copy
 * of it and expects a message naming that field. Both register the components before they load any
 * settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/core/SettingsFile.h"
#include "game/elements/ElementBaseComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/mechanisms/gun/GunPartArt.h"
#include "game/mechanisms/gun/GunSettings.h"

namespace game::testing {
namespace {

TEST(GunSettings, TheShippedRecordsGiveJumpableBulletsAndAPooledBullet) {
    RegisterElementBaseComponents(engine::ComponentRegistry::Default());
    RegisterMechanismComponents(engine::ComponentRegistry::Default());
    SettingsFile file;
    ASSERT_TRUE(file.Load("GameSettingInstaller")) << file.ErrorText();
    GunSettings read;
    // -1 is a value that reading must replace. With the defaults left in place, a record that was
    // skipped could pass unnoticed.
    read.gun.timeFire = -1;
    read.lazer8Tronc.moveSpeed = -1;
    GunSettings::Read(file, read);
    EXPECT_TRUE(file.ok()) << file.ErrorText();
    // About 6 units a second every 2 s: a bullet the ball sees coming and jumps.
    EXPECT_FLOAT_EQ(read.gun.timeFire, 2);
    EXPECT_FLOAT_EQ(read.gun.bulletSpeed, 6);
    EXPECT_EQ(read.gun.sprBulletRed, GunPartArt::SpriteOf("bullet-red"));
    EXPECT_GT(read.lazer8Tronc.moveSpeed, 0);
    ASSERT_TRUE(read.bullet.bullet);
}

// A rhythm of 0 would cut the shot animation to nothing and divide by it; such a record is refused
// whole, naming the field, and the defaults stay.
TEST(GunSettings, ZeroOrNegativeTimesAndSpeedsAreRefusedNamingTheField) {
    RegisterElementBaseComponents(engine::ComponentRegistry::Default());
    RegisterMechanismComponents(engine::ComponentRegistry::Default());
    struct Row {
        const char* record;
        const char* field;
        nlohmann::json value;
        const char* says;
    };
    // One bad value a row. The limits differ: timeDelayStep may be 0, while timeFire, bulletSpeed
    // and moveSpeed may not.
    const Row rows[] = {{"gun", "timeFire", 0, "must be above 0"},
                        {"gun", "bulletSpeed", -6, "must be above 0"},
                        {"gun", "sprBulletGreen", "bullet-blue", "'bullet-blue' is no bullet picture"},
                        {"lazer8Tronc", "moveSpeed", 0, "must be above 0"},
                        {"lazer8Tronc", "timeDelayStep", -1, "must be 0 or above"}};
    SettingsFile shipped;
    ASSERT_TRUE(shipped.Load("GameSettingInstaller"));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.record) + "." + row.field);
        // Each row spoils its own copy of the shipped document, so a bad field does not carry over
        // into the next row.
        nlohmann::json doc = shipped.root();
        doc["elementSetting"][row.record][row.field] = row.value;
        SettingsFile file;
        file.Use("game.json", doc);
        GunSettings read;
        GunSettings::Read(file, read);
        // For the first row this gives "game.json: field 'elementSetting.gun.timeFire': must be
        // above 0". It is searched for within the text, so other messages may stand beside it.
        const std::string expected = std::string("game.json: field 'elementSetting.") + row.record + "." +
                                     row.field + "': " + row.says;
        EXPECT_NE(file.ErrorText().find(expected), std::string::npos) << file.ErrorText();
        const GunSettings defaults;
        EXPECT_FLOAT_EQ(read.gun.timeFire, defaults.gun.timeFire);
        EXPECT_FLOAT_EQ(read.lazer8Tronc.moveSpeed, defaults.lazer8Tronc.moveSpeed);
    }
}

}  // namespace
}  // namespace game::testing
