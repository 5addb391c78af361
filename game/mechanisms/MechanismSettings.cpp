/*
 * Loads the element tuning records from the settings file and hands them to the dependency
 * container. Read finds the elementSetting group and passes each record through ReadRecord, which
 * fills a copy using Checker and commits it only if the file's error list has not grown. That list
 * is the shared state: both the range checks and the commit decision rest on comparing its length
 * before and after. Bind passes on whatever the members hold at that moment, so Read has to come
 * first.
 */
#include "game/mechanisms/MechanismSettings.h"

#include <functional>
#include <string>

#include "engine/di/DiContainer.h"
#include "game/core/SettingsFile.h"

namespace game {

namespace {

// Reads one record of elementSetting through `fields`, which reads and checks each field; the
// record is only taken when all of it is good.
template <class R>
void ReadRecord(SettingsFile& file, const nlohmann::json& group, const char* name, R& out,
                const std::function<void(const nlohmann::json&, const std::string&, R&)>& fields) {
    // A null result leaves the record's current values in place and skips its field checks.
    const nlohmann::json* object = file.Object(group, "elementSetting", name);
    if (!object) return;
    // Earlier records may have failed already, so growth is what counts, not emptiness: with 3
    // errors before and 4 after, this record is dropped; with 3 and 3 it is taken.
    const std::size_t before = file.Errors().size();
    // Works on a copy that starts from the current values, so fields read before a bad one never
    // leak into `out`.
    R read = out;
    fields(*object, std::string("elementSetting.") + name, read);
    if (file.Errors().size() == before) out = read;
}

// Reads one float and tests its range. The range is tested only if the read itself added no error,
// so a field that could not be read is not reported a second time for its leftover value.
struct Checker {
    SettingsFile& file;
    void Positive(const nlohmann::json& o, const std::string& path, const char* field, float& v) {
        const std::size_t before = file.Errors().size();
        file.Read(o, path, field, v);
        // Written as a negated comparison so that NaN is refused too. The path tells where to
        // look, for example "elementSetting.ressort.timeVertical".
        if (file.Errors().size() == before && !(v > 0)) file.AddError(path + "." + field, "must be above 0");
    }
    void NotNegative(const nlohmann::json& o, const std::string& path, const char* field, float& v) {
        const std::size_t before = file.Errors().size();
        file.Read(o, path, field, v);
        if (file.Errors().size() == before && !(v >= 0))
            file.AddError(path + "." + field, "must be 0 or above");
    }
    // For values where zero and negative numbers are legal, such as rotation speeds; only a failed
    // read can reject the record.
    void Any(const nlohmann::json& o, const std::string& path, const char* field, float& v) {
        file.Read(o, path, field, v);
    }
};

}  // namespace

void MechanismSettings::Read(SettingsFile& file, MechanismSettings& out) {
    // Without the group nothing in `out` changes, and the gun and mover settings at the end are
    // not read either.
    const nlohmann::json* group = file.Object(file.root(), "", "elementSetting");
    if (!group) return;
    Checker c{file};
    using J = nlohmann::json;
    using S = const std::string&;
    // The strings are the keys expected in the file and match the member spellings, so renaming a
    // member does not call for renaming its key. A bad field here does not stop the records that
    // follow.
    ReadRecord<RessortSetting>(file, *group, "ressort", out.ressort, [&](const J& o, S p, RessortSetting& r) {
        c.Positive(o, p, "timeHorizotal", r.timeHorizotal);
        c.Positive(o, p, "timeIronChainRotate", r.timeIronChainRotate);
        c.Any(o, p, "speedIronChainRotate", r.speedIronChainRotate);
        c.Positive(o, p, "timeTowBarRotate", r.timeTowBarRotate);
        c.Positive(o, p, "timeVertical", r.timeVertical);
        c.Positive(o, p, "speedPressHorizontal", r.speedPressHorizontal);
        c.Positive(o, p, "speedColumnVertical", r.speedColumnVertical);
    });
    ReadRecord<SwitchSetting>(
        file, *group, "switchSetting", out.switchSetting, [&](const J& o, S p, SwitchSetting& r) {
            c.Positive(o, p, "timeHorizotal", r.timeHorizotal);
            c.Positive(o, p, "timeTowBarRotate", r.timeTowBarRotate);
            c.Positive(o, p, "timeVertical", r.timeVertical);
            c.Positive(o, p, "speedVines", r.speedVines);
            c.Positive(o, p, "speedWoodenSpearsHorizontal", r.speedWoodenSpearsHorizontal);
            c.Positive(o, p, "speedCombinedTwoVertical", r.speedCombinedTwoVertical);
            c.Positive(o, p, "speedElevator", r.speedElevator);
            c.Positive(o, p, "speedBarSawVertical", r.speedBarSawVertical);
        });
    ReadRecord<SawRotateSetting>(file, *group, "sawRotate", out.sawRotate,
                                 [&](const J& o, S p, SawRotateSetting& r) {
                                     c.Positive(o, p, "speedMove", r.speedMove);
                                     c.Any(o, p, "speedRotate", r.speedRotate);
                                 });
    ReadRecord<BigWheels::Settings>(
        file, *group, "bigWheels", out.bigWheels,
        [&](const J& o, S p, BigWheels::Settings& r) { c.Any(o, p, "speedRotate", r.speedRotate); });
    ReadRecord<SpearsDown::Settings>(file, *group, "spearsDown", out.spearsDown,
                                     [&](const J& o, S p, SpearsDown::Settings& r) {
                                         // Zero is accepted for the delay and the radii, while the
                                         // speed beside them must be above it.
                                         c.NotNegative(o, p, "timeDelay", r.timeDelay);
                                         c.Positive(o, p, "speed", r.speed);
                                         c.NotNegative(o, p, "radiusWarning", r.radiusWarning);
                                         c.NotNegative(o, p, "radiusDown", r.radiusDown);
                                         c.NotNegative(o, p, "radiusHieght", r.radiusHieght);
                                     });
    ReadRecord<CutSceneController::Setting>(file, *group, "cutScene", out.cutScene,
                                            [&](const J& o, S p, CutSceneController::Setting& r) {
                                                c.NotNegative(o, p, "timeDelay", r.timeDelay);
                                                c.Any(o, p, "timeReset", r.timeReset);
                                            });
    // Adapts a record with a single speedMove field to ReadRecord by wrapping the float in a local
    // struct. Writing back is harmless after a failure: with a default of 2 and -1 in the file,
    // the copy is dropped, `record` still holds 2 and `speed` stays 2.
    auto speedOnly = [&](const char* name, float& speed) {
        struct Speed {
            float speedMove;
        } record{speed};
        ReadRecord<Speed>(file, *group, name, record,
                          [&](const J& o, S p, Speed& r) { c.Positive(o, p, "speedMove", r.speedMove); });
        speed = record.speedMove;
    };
    speedOnly("sawIronRotateVerticalSetting", out.sawIronRotateVerticalSetting.speedMove);
    speedOnly("platformSpears", out.platformSpears.speedMove);
    speedOnly("barSawVerticalAuto", out.barSawVerticalAuto.speedMove);
    speedOnly("squareSpears", out.squareSpears.speedMove);
    speedOnly("spikes", out.spikes.speedMove);
    speedOnly("pressMachine", out.pressMachine.speedMove);
    speedOnly("pressSpearMachine", out.pressSpearMachine.speedMove);
    // These two get the whole file rather than the group, and run even when records above were
    // rejected.
    GunSettings::Read(file, out.guns);
    MoverSettings::Read(file, out.movers);
}

// Records go in one by one, not as the whole struct, so a new record needs a line here as well as
// in Read.
void MechanismSettings::Bind(engine::DiContainer& container) const {
    container.BindInstance(ressort);
    container.BindInstance(switchSetting);
    container.BindInstance(sawRotate);
    container.BindInstance(bigWheels);
    container.BindInstance(spearsDown);
    container.BindInstance(cutScene);
    container.BindInstance(sawIronRotateVerticalSetting);
    container.BindInstance(platformSpears);
    container.BindInstance(barSawVerticalAuto);
    container.BindInstance(squareSpears);
    container.BindInstance(spikes);
    container.BindInstance(pressMachine);
    container.BindInstance(pressSpearMachine);
    guns.Bind(container);
    movers.Bind(container);
}

}  // namespace game
