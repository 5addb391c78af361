#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    if (property == AnimatedProperty::Active || interpolation == Interpolation::Step) return prev->value;
    float span = next->time - prev->time;
    if (span <= 0) return next->value;
    float f = (time - prev->time) / span;
    if (interpolation == Interpolation::Smooth) f = f * f * (3 - 2 * f);
    return prev->value + (next->value - prev->value) * f;
}

namespace {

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

float ReadNumber(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    return v.get<float>();
}

}  // namespace

bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error) {
    try {
        if (!json.is_object()) {
            error = "a clip must be an object";
            return false;
        }
        out = AnimationClip{};
        out.name = json.value("name", std::string{});
        out.loop = json.value("loop", false);
        float lastKey = 0;
        for (auto& c : json.value("curves", nlohmann::json::array())) {
            std::vector<AnimatedProperty> properties;
            std::string property = c.value("property", std::string{});
            if (!ReadProperty(property, properties)) {
                error = "clip '" + out.name + "': unknown property '" + property + "'";
                return false;
            }
            std::vector<Keyframe> keys;
            for (auto& k : c.at("keys")) {
                if (k.is_array() && k.size() == 2)
                    keys.push_back({k[0].get<float>(), ReadNumber(k[1])});
                else
                    keys.push_back({k.at("time").get<float>(), ReadNumber(k.at("value"))});
            }
            std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
            std::string mode = c.value("interpolation", std::string("linear"));
            if (mode != "linear" && mode != "smooth" && mode != "step") {
                error = "clip '" + out.name + "': unknown interpolation '" + mode + "'";
                return false;
            }
            Interpolation interpolation = mode == "smooth" ? Interpolation::Smooth
                                          : mode == "step" ? Interpolation::Step
                                                           : Interpolation::Linear;
            for (auto p : properties)
                out.curves.push_back({c.value("path", std::string{}), p, keys, interpolation});
        }
        for (auto& e : json.value("events", nlohmann::json::array())) {
            AnimationEvent ev;
            ev.time = e.value("time", 0.0f);
            ev.function = e.at("function").get<std::string>();
            ev.stringParameter = e.value("string", std::string{});
            ev.floatParameter = e.value("float", 0.0f);
            ev.intParameter = e.value("int", 0);
            lastKey = std::max(lastKey, ev.time);
            out.events.push_back(std::move(ev));
        }
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
        out.length = json.value("length", lastKey);
        if (out.length < 0) {
            error = "clip '" + out.name + "': negative length";
            return false;
        }
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "clip '" + out.name + "': " + e.what();
        return false;
    }
}

}  // namespace engine
