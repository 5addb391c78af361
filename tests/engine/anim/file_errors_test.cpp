/*
 * Pins the exact messages given when an animator controller or a skeleton file holds a wrong
 * value. Each test walks a table of broken JSON texts, writes each one to the same temporary asset
 * and loads it. The load must return null, and the message from the file name onward must equal
 * the row's text. Rewording a message in either loader, or changing how it builds its paths,
 * therefore means changing these tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

struct Row {
    // Well-formed JSON whose content is wrong, so the refusal comes from the checks on values and
    // not from the parser.
    const char* json;
    const char* error;  // the whole message: file, object path, field and reason
};

TEST(AnimatorControllerFile, AWrongTypeNamesFileObjectPathAndField) {
    // The path names the innermost object or array entry that holds the bad value, counted from 0,
    // and the field comes after it. A key written as an array has no field names, yet its first
    // element is still reported as 'time'. An absent field says it is missing, apart from one of
    // the wrong type.
    const std::vector<Row> rows = {
        {R"([1])", "Anim/T.json: expected an object, got an array"},
        {R"({"states": 3})", "Anim/T.json: field 'states': expected an array, got an integer"},
        {R"({})", "Anim/T.json: field 'states': is missing"},
        {R"({"states": [{"name": 1}]})", "Anim/T.json: states[0]: field 'name': expected a string, got an integer"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})",
         "Anim/T.json: states[0]: field 'speed': expected a number, got a string"},
        {R"({"states": [{"name": "A", "clip": {"loop": "yes"}}]})",
         "Anim/T.json: states[0].clip: field 'loop': expected true or false, got a string"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "x", "keys": [["a", 1]]}]}}]})",
         "Anim/T.json: states[0].clip.curves[0].keys[0]: field 'time': expected a number, got a string"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "x", "keys": {"time": 0}}]}}]})",
         "Anim/T.json: states[0].clip.curves[0]: field 'keys': expected an array, got an object"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": 7, "keys": []}]}}]})",
         "Anim/T.json: states[0].clip.curves[0]: field 'property': expected a string, got an integer"},
        {R"({"states": [{"name": "A", "clip": {"events": [{"function": 3}]}}]})",
         "Anim/T.json: states[0].clip.events[0]: field 'function': expected a string, got an integer"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": []}]}]})",
         "Anim/T.json: states[0].behaviours[0]: field 'type': expected a string, got an array"},
        {R"({"states": [{"name": "A", "transitions": [{"to": 5}]}]})",
         "Anim/T.json: states[0].transitions[0]: field 'to': expected a string, got an integer"},
        {R"({"parameters": [{"name": "p"}], "states": [{"name": "A", "transitions": [{"to": "A",
            "conditions": [{"parameter": "p", "threshold": "x"}]}]}]})",
         "Anim/T.json: states[0].transitions[0].conditions[0]: field 'threshold': expected a number, got a string"},
        {R"({"parameters": [{"name": "p", "default": "on"}], "states": []})",
         "Anim/T.json: parameters[0]: field 'default': expected a number, got a string"},
        {R"({"states": [], "defaultState": 7})", "Anim/T.json: field 'defaultState': expected a string, got an integer"},
        {R"({"states": [], "anyState": {}})", "Anim/T.json: field 'anyState': expected an array, got an object"},
    };
    testing_support::TempAssets assets;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // Every row overwrites the same file, so a loader that remembered the previous failure
        // would return an earlier row's message and fail the comparison.
        assets.Write("Anim/T.json", row.json);
        std::string error;
        EXPECT_EQ(AnimatorController::Load(assets.resources(), "Anim/T", error), nullptr);
        // Must stop the test here when the name is absent: find would return npos, and substr
        // would throw on it.
        ASSERT_NE(error.find("Anim/T.json"), std::string::npos) << error;
        // What comes before the asset name may vary with the temporary folder, so it is cut off.
        // The rest must match to the last character.
        EXPECT_EQ(error.substr(error.find("Anim/T.json")), row.error);
    }
}

TEST(SkeletonDataFile, AWrongTypeNamesFileObjectPathAndField) {
    // Animations may be written as an object or an array, and the path follows the form used:
    // animations.Run for a key, animations[0] for an entry. A bare number is the duration itself,
    // so -1 is reported as field 'Run' of animations. Elements of the plain string list under
    // skins are named after the field instead of in the path.
    const std::vector<Row> rows = {
        {R"("figure")", "Figures/T.json: expected an object, got a string"},
        {R"({"skins": "a_1"})", "Figures/T.json: field 'skins': expected an array, got a string"},
        {R"({"skins": [1]})", "Figures/T.json: field 'skins': element 0: expected a string, got an integer"},
        {R"({"defaultSkin": 3})", "Figures/T.json: field 'defaultSkin': expected a string, got an integer"},
        {R"({"animations": {"Run": "long"}})", "Figures/T.json: animations.Run: expected an object, got a string"},
        {R"({"animations": {"Run": {"duration": true}}})",
         "Figures/T.json: animations.Run: field 'duration': expected a number, got a boolean"},
        {R"({"animations": [{"name": "Run"}]})", "Figures/T.json: animations[0]: field 'duration': is missing"},
        {R"({"animations": 4})", "Figures/T.json: field 'animations': expected an array, got an integer"},
        {R"({"animations": {"Run": -1}})", "Figures/T.json: animations: field 'Run': a negative duration"},
        {R"({"style": 3})", "Figures/T.json: field 'style': expected an object, got an integer"},
    };
    testing_support::TempAssets assets;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        assets.Write("Figures/T.json", row.json);
        std::string error;
        // The name is passed without its extension, while the message must show the file with it.
        EXPECT_EQ(SkeletonData::Load(assets.resources(), "Figures/T", error), nullptr);
        ASSERT_NE(error.find("Figures/T.json"), std::string::npos) << error;
        EXPECT_EQ(error.substr(error.find("Figures/T.json")), row.error);
    }
}

}  // namespace
}  // namespace engine
