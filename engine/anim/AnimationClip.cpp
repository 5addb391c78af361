/*
 * Turns clip JSON into sorted curves and events, and samples a curve at a given time. Parsing
 * collects problems in a JsonReader and carries on after a bad curve, key or event, so one load
 * can report several of them. The keys are sorted while loading because Evaluate does a binary
 * search on their times.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/JsonRead.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Times outside the keys hold the first or last value. These two returns also ensure that the
    // search below has a key on each side, so `next - 1` is valid.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. When several keys share a time, `prev` is
    // the last of them, so two keys at one time make a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    if (property == AnimatedProperty::Active || interpolation == Interpolation::Step) return prev->value;
    float span = next->time - prev->time;
    if (span <= 0) return next->value;
    float f = (time - prev->time) / span;
    // Eases with zero slope at both keys. A quarter of the way from 0 to 10, f becomes 0.15625 and
    // the result 1.5625, where linear gives 2.5.
    if (interpolation == Interpolation::Smooth) f = f * f * (3 - 2 * f);
    return prev->value + (next->value - prev->value) * f;
}

namespace {

// Maps a JSON name to the properties it drives. "scale" yields two, so one JSON curve becomes two
// clip curves. On an unknown name `out` is left as it was and the caller reports the error.
bool ReadProperty(const std::string& name, std::vector<AnimatedProperty>& out) {
    static const std::pair<const char*, std::vector<AnimatedProperty>> NAMES[] = {
        {"x", {AnimatedProperty::PositionX}},
        {"y", {AnimatedProperty::PositionY}},
        {"z", {AnimatedProperty::PositionZ}},
        {"scaleX", {AnimatedProperty::ScaleX}},
        {"scaleY", {AnimatedProperty::ScaleY}},
        {"scale", {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}},
        {"rotation", {AnimatedProperty::Rotation}},
        {"alpha", {AnimatedProperty::Alpha}},
        {"active", {AnimatedProperty::Active}},
    };
    for (auto& [n, p] : NAMES)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

// Keys of "active" curves may be written as booleans.
bool ReadKeyValue(const nlohmann::json& v, float& out, std::string& error) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    return ReadValue(v, out, error);
}

// Accepts a key as [time, value] or as an object with "time" and "value". A false result makes the
// caller leave that key out and go on with the next.
bool ReadKey(JsonReader& r, const nlohmann::json& k, const std::string& path, Keyframe& out) {
    std::string error;
    if (k.is_array()) {
        if (k.size() != 2) {
            r.Fail(path, "", "a key is [time, value], got an array of " + std::to_string(k.size()));
            return false;
        }
        if (!ReadValue(k[0], out.time, error)) {
            r.Fail(path, "time", error);
            return false;
        }
        if (!ReadKeyValue(k[1], out.value, error)) {
            r.Fail(path, "value", error);
            return false;
        }
        return true;
    }
    if (!r.IsObject(k, path) || !r.Required(k, path, "time", out.time)) return false;
    // Looked up by hand rather than with Required, because the value may be a boolean, which
    // ReadKeyValue turns into 1 or 0.
    auto value = k.find("value");
    if (value == k.end()) {
        r.Fail(path, "value", "is missing");
        return false;
    }
    if (!ReadKeyValue(*value, out.value, error)) {
        r.Fail(path, "value", error);
        return false;
    }
    return true;
}

}  // namespace

bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error) {
    JsonReader reader;
    if (FromJson(json, out, reader, "")) return true;
    error = reader.FirstError();
    return false;
}

bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& out, JsonReader& r, const std::string& path) {
    if (!r.IsObject(json, path)) return false;
    out = AnimationClip{};
    // The reader may already hold errors from elsewhere, so success means that this clip added
    // none, not that the list is empty.
    const std::size_t before = r.errors().size();
    r.Optional(json, path, "name", out.name);
    r.Optional(json, path, "loop", out.loop);
    float lastKey = 0;
    if (const nlohmann::json* curves = r.Array(json, path, "curves")) {
        for (std::size_t i = 0; i < curves->size(); ++i) {
            const nlohmann::json& c = (*curves)[i];
            const std::string where = JsonReader::Index(JsonReader::Join(path, "curves"), i);
            if (!r.IsObject(c, where)) continue;
            std::vector<AnimatedProperty> properties;
            std::string property, curvePath, mode = "linear";
            if (r.Required(c, where, "property", property) && !ReadProperty(property, properties))
                r.Fail(where, "property", "unknown property '" + property + "'");
            r.Optional(c, where, "path", curvePath);
            if (r.Optional(c, where, "interpolation", mode) && mode != "linear" && mode != "smooth" && mode != "step")
                r.Fail(where, "interpolation", "unknown interpolation '" + mode + "'");
            std::vector<Keyframe> keys;
            if (const nlohmann::json* list = r.Array(c, where, "keys", true)) {
                for (std::size_t k = 0; k < list->size(); ++k) {
                    Keyframe key;
                    if (ReadKey(r, (*list)[k], JsonReader::Index(JsonReader::Join(where, "keys"), k), key))
                        keys.push_back(key);
                }
            }
            // Stable, so keys with equal times keep their file order, which decides the value on
            // each side of a jump.
            std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
            Interpolation interpolation = mode == "smooth" ? Interpolation::Smooth
                                          : mode == "step" ? Interpolation::Step
                                                           : Interpolation::Linear;
            // With an unknown property this loop adds nothing, though the curve's keys have
            // already counted towards `lastKey`.
            for (auto p : properties) out.curves.push_back({curvePath, p, keys, interpolation});
        }
    }
    if (const nlohmann::json* events = r.Array(json, path, "events")) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            const nlohmann::json& e = (*events)[i];
            const std::string where = JsonReader::Index(JsonReader::Join(path, "events"), i);
            if (!r.IsObject(e, where)) continue;
            AnimationEvent ev;
            r.Optional(e, where, "time", ev.time);
            r.Required(e, where, "function", ev.function);
            r.Optional(e, where, "string", ev.stringParameter);
            r.Optional(e, where, "float", ev.floatParameter);
            r.Optional(e, where, "int", ev.intParameter);
            lastKey = std::max(lastKey, ev.time);
            out.events.push_back(std::move(ev));
        }
    }
    std::stable_sort(out.events.begin(), out.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // The default is the later of the last key and the last event: keys up to 2 and an event at
    // 2.5 give 2.5. An explicit "length" replaces it, even with a shorter one.
    out.length = lastKey;
    if (r.Optional(json, path, "length", out.length) && out.length < 0)
        r.Fail(path, "length", "must not be negative");
    return r.errors().size() == before;
}

}  // namespace engine
