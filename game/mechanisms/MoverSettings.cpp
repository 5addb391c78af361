/*
 * Reads the elementSetting group of the settings file into typed records and binds them in the
 * container. Read hands each record to ReadRecord, which lets a lambda fill a copy and takes that
 * copy over only if the file gained no errors meanwhile. Positive and NotNegative add the range
 * checks, and they report through the same error list, so a value out of range rejects its record
 * just as an unreadable one does. Bind then offers the records one by one.
 */
#include "game/mechanisms/MoverSettings.h"

#include <functional>
#include <string>

#include "engine/di/DiContainer.h"
#include "game/core/SettingsFile.h"

namespace game {

namespace {

using J = nlohmann::json;

// One record of elementSetting, taken only when every field of it reads and checks out.
template <class R>
void ReadRecord(SettingsFile& file, const J& group, const char* name, R& out,
                const std::function<void(const J&, const std::string&, R&)>& fields) {
    const J* object = file.Object(group, "elementSetting", name);
    if (!object) return;
    // The list gathers errors for the whole file, so growth is what counts, not whether it is
    // empty. With 2 errors before and 3 after, this record is dropped, and the next one starts
    // counting from 3.
    const std::size_t before = file.Errors().size();
    // The copy starts from the current values, so a field the lambda leaves alone keeps its
    // default, and out is untouched until the whole record is accepted.
    R read = out;
    fields(*object, std::string("elementSetting.") + name, read);
    if (file.Errors().size() == before) out = read;
}

void Positive(SettingsFile& file, const J& o, const std::string& path, const char* field, float& v) {
    const std::size_t before = file.Errors().size();
    file.Read(o, path, field, v);
    // Checked only when the read itself added no error, so one bad field is not reported twice.
    // The form !(v > 0) refuses NaN as well as 0 and negative numbers.
    if (file.Errors().size() == before && !(v > 0)) file.AddError(path + "." + field, "must be above 0");
}

void NotNegative(SettingsFile& file, const J& o, const std::string& path, const char* field, float& v) {
    const std::size_t before = file.Errors().size();
    file.Read(o, path, field, v);
    if (file.Errors().size() == before && !(v >= 0)) file.AddError(path + "." + field, "must be 0 or above");
}

}  // namespace

void MoverSettings::Read(SettingsFile& file, MoverSettings& out) {
    const J* group = file.Object(file.root(), "", "elementSetting");
    // Without the group every record keeps its defaults.
    if (!group) return;
    using S = const std::string&;
    ReadRecord<AutoDoorVertical::Setting>(file, *group, "autoDoorVertical", out.autoDoorVertical,
                                          [&](const J& o, S p, AutoDoorVertical::Setting& r) {
                                              Positive(file, o, p, "speedMove", r.speedMove);
                                              NotNegative(file, o, p, "timeDelayClose", r.timeDelayClose);
                                              NotNegative(file, o, p, "timeDelayOpen", r.timeDelayOpen);
                                          });
    // The three records below have different types but share one field, so the lambda takes just
    // the float and wraps it in a local struct that ReadRecord can copy and compare by errors.
    auto speedOnly = [&](const char* name, float& speed) {
        struct Speed {
            float speedMove;
        } record{speed};
        ReadRecord<Speed>(file, *group, name, record,
                          [&](const J& o, S p, Speed& r) { Positive(file, o, p, "speedMove", r.speedMove); });
        // Written back in either case: after a refused record this is still the value that came
        // in.
        speed = record.speedMove;
    };
    speedOnly("barIronVerticalSetting", out.barIronVerticalSetting.speedMove);
    speedOnly("platform", out.platform.speedMove);
    speedOnly("terrainMove", out.terrainMove.speedMove);
    ReadRecord<TreeMove::Setting>(
        file, *group, "treeMove", out.treeMove,
        [&](const J& o, S p, TreeMove::Setting& r) { Positive(file, o, p, "timeMove", r.timeMove); });
    ReadRecord<WoodVerticalRotate::Setting>(file, *group, "verticalRotate", out.verticalRotate,
                                            [&](const J& o, S p, WoodVerticalRotate::Setting& r) {
                                                Positive(file, o, p, "speedMove", r.speedMove);
                                                NotNegative(file, o, p, "timeDelay", r.timeDelay);
                                                NotNegative(file, o, p, "timeReserver", r.timeReserver);
                                            });
    ReadRecord<Mushroom::Settings>(
        file, *group, "mushroom", out.mushroom,
        [&](const J& o, S p, Mushroom::Settings& r) { Positive(file, o, p, "pushUp", r.pushUp); });
    ReadRecord<Pendulum::Setting>(file, *group, "pendulum", out.pendulum,
                                  [&](const J& o, S p, Pendulum::Setting& r) {
                                      Positive(file, o, p, "speedMove", r.speedMove);
                                      Positive(file, o, p, "maxRange", r.maxRange);
                                  });
    // Same pattern as speedOnly, but 0 is accepted here, since a chain without angular drag is a
    // valid setting.
    auto drag = [&](const char* name, float& angularDrag) {
        struct Drag {
            float angularDrag;
        } record{angularDrag};
        ReadRecord<Drag>(file, *group, name, record, [&](const J& o, S p, Drag& r) {
            NotNegative(file, o, p, "angularDrag", r.angularDrag);
        });
        angularDrag = record.angularDrag;
    };
    drag("chainSemicircle", out.chainSemicircle.angularDrag);
    drag("chainTee", out.chainTee.angularDrag);
    drag("chainTriangle", out.chainTriangle.angularDrag);
    ReadRecord<BarrowMoveController::Setting>(
        file, *group, "barrowMoveSetting", out.barrowMoveSetting,
        [&](const J& o, S p, BarrowMoveController::Setting& r) { Positive(file, o, p, "speed", r.speed); });
}

// The records are bound separately and not as one MoverSettings, so a consumer can resolve its own
// Setting alone. After Read they carry the file's values, without it the defaults.
void MoverSettings::Bind(engine::DiContainer& container) const {
    container.BindInstance(autoDoorVertical);
    container.BindInstance(barIronVerticalSetting);
    container.BindInstance(platform);
    container.BindInstance(terrainMove);
    container.BindInstance(treeMove);
    container.BindInstance(verticalRotate);
    container.BindInstance(mushroom);
    container.BindInstance(pendulum);
    container.BindInstance(chainSemicircle);
    container.BindInstance(chainTee);
    container.BindInstance(chainTriangle);
    container.BindInstance(barrowMoveSetting);
}

}  // namespace game
