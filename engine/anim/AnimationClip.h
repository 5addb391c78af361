#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReader;

// What one curve of a clip drives on its target object.
enum class AnimatedProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, Rotation, Alpha, Active };

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class Interpolation { Linear, Smooth, Step };

// A curve on one property of the object at `path` (relative to the animator's object, "" for the
// object itself): linear between keys, eased in and out ("smooth"), or held ("step"). The active
// flag is always stepped.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time
    Interpolation interpolation = Interpolation::Linear;

    float Evaluate(float time) const;
};

// A named method call at a moment of a clip, sent to the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// A clip of an animator state: curves, events, a length and whether it loops.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // {"name", "length" (defaults to the last key), "loop", "curves": [{"path", "property", "keys": [[t, v],
    // ...], "interpolation"}], "events": [{"time", "function", "string", "float", "int"}]}. Properties:
    // "x", "y", "z", "scaleX", "scaleY", "scale" (both axes), "rotation", "alpha", "active".
    static bool FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error);
    // The same, reporting every problem to `reader` against the clip's `path` in its file.
    static bool FromJson(const nlohmann::json& json, AnimationClip& out, JsonReader& reader, const std::string& path);
};

}  // namespace engine
