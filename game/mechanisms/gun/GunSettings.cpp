/*
 * Fills three settings records from a settings file and offers them to the container, where lasers
 * such as Lazer8Tronc look up their own. The constructor sets the default pictures, Read lays the
 * file's values over what the records hold, and Bind passes the records on. Read tells failure by
 * the file's error count: it notes the count before a record and stores the new values only if the
 * count has not grown.
 */
#include "game/mechanisms/gun/GunSettings.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "game/core/SettingsFile.h"
#include "game/elements/ElementBaseComponents.h"
#include "game/elements/Pool.h"
#include "game/mechanisms/gun/GunComponents.h"
#include "game/mechanisms/gun/GunPartArt.h"

namespace game {

namespace {

// The range is tested only when reading added no error, so one bad field gives one message. The
// test is written as a negation so that NaN is refused too. A refused value still stays in v,
// which is why callers pass a field of a copy.
void Positive(SettingsFile& file, const nlohmann::json& o, const std::string& path, const char* field,
              float& v) {
    const std::size_t before = file.Errors().size();
    file.Read(o, path, field, v);
    if (file.Errors().size() == before && !(v > 0)) file.AddError(path + "." + field, "must be above 0");
}

// The name goes into a local first, so `out` keeps its picture on any error. Either colour is
// accepted for either field, and the check on the two names ensures that SpriteOf knows the kind.
void BulletPicture(SettingsFile& file, const nlohmann::json& o, const std::string& path, const char* field,
                   std::shared_ptr<engine::Sprite>& out) {
    std::string name;
    const std::size_t before = file.Errors().size();
    file.Read(o, path, field, name);
    if (file.Errors().size() != before) return;
    if (name != "bullet-green" && name != "bullet-red") {
        file.AddError(path + "." + field, "'" + name + "' is no bullet picture (bullet-green, bullet-red)");
        return;
    }
    out = GunPartArt::SpriteOf(name);
}

}  // namespace

// These come from the shared cache, so a file that names the same pictures ends up with the same
// sprite objects.
GunSettings::GunSettings() {
    gun.sprBulletGreen = GunPartArt::SpriteOf("bullet-green");
    gun.sprBulletRed = GunPartArt::SpriteOf("bullet-red");
}

void GunSettings::Read(SettingsFile& file, GunSettings& out) {
    if (const nlohmann::json* group = file.Object(file.root(), "", "elementSetting")) {
        if (const nlohmann::json* o = file.Object(*group, "elementSetting", "gun")) {
            const std::size_t before = file.Errors().size();
            // Work on a copy makes the record all or nothing: with timeFire 1 and bulletSpeed 0,
            // the good timeFire is dropped as well.
            GunSetting read = out.gun;
            const std::string path = "elementSetting.gun";
            Positive(file, *o, path, "timeFire", read.timeFire);
            Positive(file, *o, path, "bulletSpeed", read.bulletSpeed);
            BulletPicture(file, *o, path, "sprBulletGreen", read.sprBulletGreen);
            BulletPicture(file, *o, path, "sprBulletRed", read.sprBulletRed);
            if (file.Errors().size() == before) out.gun = read;
        }
        if (const nlohmann::json* o = file.Object(*group, "elementSetting", "lazer8Tronc")) {
            const std::size_t before = file.Errors().size();
            Lazer8Tronc::Settings read = out.lazer8Tronc;
            const std::string path = "elementSetting.lazer8Tronc";
            Positive(file, *o, path, "moveSpeed", read.moveSpeed);
            file.Read(*o, path, "timeDelayStep", read.timeDelayStep);
            // Zero is allowed here, unlike for moveSpeed, and means no rest between turns. The
            // test is skipped once the record has an error, as it will not be stored anyway.
            if (file.Errors().size() == before && !(read.timeDelayStep >= 0))
                file.AddError(path + ".timeDelayStep", "must be 0 or above");
            if (file.Errors().size() == before) out.lazer8Tronc = read;
        }
    }
    if (const nlohmann::json* group = file.Object(file.root(), "", "poolSetting")) {
        if (const nlohmann::json* o = file.Object(*group, "poolSetting", "bullet")) {
            std::string templatePath;
            const std::size_t before = file.Errors().size();
            file.Read(*o, "poolSetting.bullet", "prefab", templatePath);
            // This leaves the whole function, not just the block, which works because the bullet
            // is the last record read; a record added below would be skipped.
            if (file.Errors().size() != before || templatePath.empty()) return;
            // The bullet is loaded here, so its kinds must be known however early the settings are read.
            engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
            RegisterElementBaseComponents(registry);
            RegisterGunComponents(registry);
            engine::TemplateLoader loader(engine::Resources::Default(), registry);
            engine::TemplateResult result = loader.Load(templatePath);
            // A template is kept only if it loads and its pool batch size is above 0; otherwise
            // the bullet record stays as it was.
            if (!result)
                file.AddError("poolSetting.bullet.prefab", result.ErrorText());
            else if (Pool::BatchSizeOf(*result.value) <= 0)
                file.AddError("poolSetting.bullet.prefab",
                              "'" + templatePath + "' has no pooled bullet with a pool size above 0");
            else
                out.bullet.bullet = result.value;
        }
    }
}

void GunSettings::Bind(engine::DiContainer& container) const {
    container.BindInstance(gun);
    container.BindInstance(lazer8Tronc);
    container.BindInstance(bullet);
}

}  // namespace game
