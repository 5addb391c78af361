/*
 * Feeds the ball's figure reader a table of faulty JSON texts and compares the error message word
 * for word, then checks that a usable set of figures still comes back. The messages name the path
 * to the fault, so a change in wording or path has to be made here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ball/look/BallSpineInstaller.h"

namespace game {
namespace {

// The ball's figure file: a wrong value is reported with its place in the file, and every skin still
// gets a figure so the ball can be drawn.
TEST(BallFiguresFile, AWrongValueNamesItsPlaceAndEverySkinStillHasAFigure) {
    // One faulty text and the complete message it must give.
    struct Row {
        const char* json;
        const char* error;
    };
    // Every text is well-formed JSON, because parse would throw on anything else before FromJson
    // was reached; only the shape or the values are wrong.
    const std::vector<Row> rows = {
        {R"([])", "expected an object, got an array"},
        {R"({"skins": []})", "field 'animations': is missing"},
        {R"({"animations": [], "skins": []})", "field 'animations': expected an object, got an array"},
        {R"({"animations": {"A": {"duration": 1, "loop": "yes"}}, "skins": []})",
         "animations.A: field 'loop': expected true or false, got a string"},
        {R"({"animations": {"A": "1"}, "skins": []})", "animations.A: expected an object, got a string"},
        {R"({"animations": {"A": 1}, "skins": {}})", "field 'skins': expected an array, got an object"},
        {R"({"animations": {"A": 1}, "skins": [{"name": "a_1", "body": 3}]})",
         "skins[0]: field 'body': expected a colour \"#rrggbb\", got 3"},
        {R"({"animations": {"A": 1}, "skins": [{"name": "a_1", "shade": "#12345"}]})",
         "skins[0]: field 'shade': expected a colour \"#rrggbb\", got \"#12345\""},
        {R"({"animations": {"A": 1}, "skins": [{"name": "a_1", "pattern": "polka"}]})",
         "skins[0]: field 'pattern': 'polka' is not a pattern"},
        {R"({"animations": {"A": 1}, "specials": ["A"], "skins": [{"name": "a_1", "lacks": ["Fly"]}]})",
         "skins[0]: field 'lacks': 'Fly' is not one of the special animations"},
        {R"({"animations": {"A": 1}, "specials": ["Fly"], "skins": []})",
         "field 'specials': 'Fly' is not an animation"},
        {R"({"animations": {"A": 1}, "skins": [{"name": 7}]})", "skins[0]: field 'name': expected a string, got an integer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        std::string error;
        auto data = BallSpineInstaller::FromJson(nlohmann::json::parse(row.json), error);
        EXPECT_EQ(error, row.error);
        // The count stays at 33 even when the text lists no skins or is not an object at all, so
        // code that indexes the sets by skin needs no extra case for a bad file.
        EXPECT_EQ(data.ballSpines.size(), 33u);
        for (const auto& set : data.ballSpines) EXPECT_NE(set, nullptr);
    }
}

}  // namespace
}  // namespace game
