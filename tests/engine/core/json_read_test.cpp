/*
 * Checks that broken or wrongly typed JSON gives an error that tells a content author where to
 * look. The parser tests cover line, column and the nesting limit, once on text in memory and once
 * through the file loader. The reader test asks for fields of the wrong type or range and compares
 * the list of messages it gathers.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

TEST(ParseJsonText, RefusesTextThatIsNotJsonOrNestsTooDeepWithItsPlace) {
    struct Row {
        std::string text;
        // Holds only the beginning of the message, so that a row need not repeat wording that
        // comes from the library.
        const char* error;  // empty when the text parses
    };
    const std::vector<Row> rows = {
        {R"({"a": [1, 2, {"b": "]]]]"}]})", ""},
        {std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']'), ""},
        {std::string(100000, '['), "invalid JSON at line 1, column 257: arrays and objects nested more than 256 deep"},
        {"{\"a\":\n" + std::string(300, '{'), "invalid JSON at line 2, column 256: arrays and objects nested"},
        {R"({"levels": [1, 2)", "invalid JSON at line 1, column 16: syntax error while parsing array"},
        {"[1e999]", "invalid JSON"},
        {"", "invalid JSON at line 1, column 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        nlohmann::json out;
        std::string error;
        const bool parsed = ParseJsonText(row.text, out, error);
        if (*row.error == '\0') {
            EXPECT_TRUE(parsed) << error;
            continue;
        }
        EXPECT_FALSE(parsed);
        // rfind from position 0 matches only at the start, so this is a test for a prefix.
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
        // The library's own exception label must not reach the reader of the message.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

TEST(ParseJsonText, ADeeplyNestedFileIsRefusedByTheLoaderNotTheStack) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() /
                      ("rollick-json-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the loader opens it.
    std::ofstream(root / "Deep.json") << "{\"a\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    Resources resources(root);
    auto loaded = resources.LoadJson("Deep");
    EXPECT_FALSE(loaded);
    // The text before the brackets takes 6 columns and its brace is level one, so the 256th
    // bracket, at column 262, is level 257.
    EXPECT_NE(loaded.Error().find("Deep.json: invalid JSON at line 1, column 262: arrays and objects nested"),
              std::string::npos)
        << loaded.Error();
    std::filesystem::remove_all(root);
}

TEST(JsonReader, NamesFilePathAndFieldOfEachWrongValue) {
    // 3000000000 is above the largest 32-bit int, 2147483647, and 1e300 is above the largest
    // float, about 3.4e38. Neither may be wrapped or turned into infinity.
    const nlohmann::json doc = nlohmann::json::parse(R"({"speed": "fast", "count": 1.5, "big": 3000000000,
        "on": 1, "name": [], "list": {}, "thing": 2, "ranged": 11, "tiny": 1e300})");
    // One reader serves all the calls below and gathers their errors in call order, which the
    // expected list relies on.
    JsonReader r("assets/x.json");
    float speed = 0, tiny = 0;
    int count = 0, big = 0, ranged = 0;
    bool on = false;
    std::string name;
    EXPECT_FALSE(r.Optional(doc, "", "speed", speed));
    // The path is used for the message only; the field is looked up directly in the object passed
    // in.
    EXPECT_FALSE(r.Optional(doc, "a[2]", "count", count));
    EXPECT_FALSE(r.Optional(doc, "", "big", big));
    EXPECT_FALSE(r.Optional(doc, "", "on", on));
    EXPECT_FALSE(r.Required(doc, "", "name", name));
    EXPECT_FALSE(r.Required(doc, "", "missing", name));
    EXPECT_EQ(r.Array(doc, "", "list"), nullptr);
    EXPECT_EQ(r.Object(doc, "", "thing"), nullptr);
    EXPECT_FALSE(r.Optional(doc, "", "ranged", ranged, 0, 10));
    EXPECT_FALSE(r.Optional(doc, "", "tiny", tiny));
    // The value searched is itself an array, so the error names the path and no field.
    EXPECT_FALSE(r.Optional(doc["name"], "name", "x", name));
    // A missing optional field counts as success and adds no message, while a missing required one
    // above is an error.
    EXPECT_TRUE(r.Optional(doc, "", "absent", speed));
    EXPECT_EQ(speed, 0) << "an absent member leaves the value alone";
    EXPECT_EQ(ranged, 0) << "a value out of range is not taken";
    const std::vector<std::string> expected = {
        "assets/x.json: field 'speed': expected a number, got a string",
        "assets/x.json: a[2]: field 'count': expected an integer, got 1.5",
        "assets/x.json: field 'big': value 3000000000 out of range",
        "assets/x.json: field 'on': expected true or false, got an integer",
        "assets/x.json: field 'name': expected a string, got an array",
        "assets/x.json: field 'missing': is missing",
        "assets/x.json: field 'list': expected an array, got an object",
        "assets/x.json: field 'thing': expected an object, got an integer",
        "assets/x.json: field 'ranged': must be from 0 to 10, got 11",
        "assets/x.json: field 'tiny': value 1e+300 out of range",
        "assets/x.json: name: expected an object, got an array",
    };
    EXPECT_EQ(r.errors(), expected);
}

}  // namespace
}  // namespace engine
