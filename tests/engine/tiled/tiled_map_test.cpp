/*
 * Feeds JSON maps to ParseTiledMap and checks what comes out of a good map and what is reported
 * about a damaged one. A single fixture serves the whole suite: one test reads it back through
 * object lookup, typed property reads and reference following, and a table-driven test breaks one
 * thing per row in a fresh copy and compares the first error. The last test sends the fixture
 * through the real editor's export and parses the result. Checks address objects by position and
 * by id, so reordering or renumbering the fixture means updating them too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/tiled/TiledMap.h"

using namespace engine;
using nlohmann::json;

namespace {

// A small map in the editor's own JSON form: an older-style "type" object, a newer-style "class"
// object, a marker tied to its element by an object property, terrain as a polygon and a polyline.
json ValidMap() {
    // Parsed anew on each call, so a caller may damage its copy without touching another's. The
    // order inside matters: the saw's properties are addressed by index elsewhere (0 speed, 1
    // count, 3 tint, 4 target), and target holds 4, the id of the marker beside it.
    return json::parse(R"({
      "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
      "renderorder": "right-down", "infinite": false, "compressionlevel": -1,
      "width": 40, "height": 10, "tilewidth": 32, "tileheight": 32, "nextlayerid": 4, "nextobjectid": 6,
      "properties": [{"name": "world", "type": "string", "value": "grass"}],
      "layers": [
        {"id": 1, "name": "Terrain", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
         "visible": true, "x": 0, "y": 0, "objects": [
          {"id": 1, "name": "Ground", "type": "Terrain", "x": 0, "y": 256, "width": 0, "height": 0,
           "rotation": 0, "visible": true,
           "polygon": [{"x": 0, "y": 0}, {"x": 640, "y": -32}, {"x": 640, "y": 64}, {"x": 0, "y": 64}]},
          {"id": 2, "name": "Rail", "type": "Edge", "x": 10, "y": 20, "width": 0, "height": 0,
           "rotation": 0, "visible": true, "polyline": [{"x": 0, "y": 0}, {"x": 50, "y": 0}]}]},
        {"id": 2, "name": "Group", "type": "group", "opacity": 1, "visible": true, "x": 0, "y": 0, "layers": [
          {"id": 3, "name": "Elements", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
           "visible": true, "x": 0, "y": 0, "objects": [
            {"id": 3, "name": "Saw", "class": "SawRotate", "x": 100, "y": 200, "width": 64, "height": 64,
             "rotation": 45, "visible": true,
             "properties": [{"name": "speed", "type": "float", "value": 2.5},
                            {"name": "count", "type": "int", "value": 3},
                            {"name": "isVertical", "type": "bool", "value": true},
                            {"name": "tint", "type": "color", "value": "#80ff0000"},
                            {"name": "target", "type": "object", "value": 4}]},
            {"id": 4, "name": "TargetMove", "type": "", "x": 300, "y": 200, "width": 0, "height": 0,
             "rotation": 0, "visible": true, "point": true}]}]}
      ]})");
}

TEST(TiledMapTest, ReadsObjectsKindsShapesPropertiesAndReferences) {
    std::vector<TiledError> errors;
    auto map = ParseTiledMap(ValidMap(), "Map/level_1.tmj", errors);
    ASSERT_TRUE(map.has_value()) << (errors.empty() ? "" : errors[0].ToString());
    // 10 rows of 32 pixels each.
    EXPECT_EQ(map->PixelHeight(), 320.0f);
    auto objects = map->Objects();
    // Two objects sit in the top-level layer and two in a layer nested inside a group, so a count
    // of 4 shows that groups are descended into. Objects come back in document order, which the
    // indexed checks below depend on.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->shape, TiledShape::Polygon);
    EXPECT_EQ(objects[0]->points.size(), 4u);
    EXPECT_EQ(objects[1]->shape, TiledShape::Polyline);
    const TiledObject* saw = map->FindObject(3);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->kind, "SawRotate");  // read from "class"
    EXPECT_EQ(objects[0]->kind, "Terrain");  // read from "type"
    // The layer is the object layer that directly holds the object, not the enclosing group named
    // "Group".
    EXPECT_EQ(saw->layer, "Elements");
    EXPECT_FLOAT_EQ(saw->rotation, 45.0f);

    std::string error;
    float speed = 0;
    int count = 0;
    bool vertical = false;
    Color tint;
    EXPECT_TRUE(saw->properties.Get("speed", speed, error));
    EXPECT_TRUE(saw->properties.Get("count", count, error));
    EXPECT_TRUE(saw->properties.Get("isVertical", vertical, error));
    EXPECT_TRUE(saw->properties.Get("tint", tint, error));
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(vertical);
    // Colour text puts alpha first: in "#80ff0000" the 80 is alpha (128 of 255) and the following
    // ff is red, giving r = 1.
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_NEAR(tint.a, 128.0f / 255.0f, 1e-6f);
    // A whole-number property is not text, and an absent one leaves the value alone.
    std::string text = "keep";
    // False is kept for a property that exists but has the wrong type. A missing one returns true,
    // so optional properties need no special handling, and the default put in the variable
    // beforehand survives both calls.
    EXPECT_FALSE(saw->properties.Get("count", text, error));
    EXPECT_TRUE(saw->properties.Get("missing", text, error));
    EXPECT_EQ(text, "keep");

    // The property holds only the number 4; the map turns it into the object with that id.
    const TiledObject* marker = map->FollowReference(*saw, "target", error);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name, "TargetMove");
    EXPECT_EQ(marker->shape, TiledShape::Point);
    // A property that is present but not a reference yields null and a message, so a caller can
    // tell the reason from the error text.
    EXPECT_EQ(map->FollowReference(*saw, "speed", error), nullptr);
    EXPECT_EQ(error, "expected an object reference");
}

// One row of the damage table: how to break the fixture, and where the first resulting error must
// point.
struct MalformedCase {
    const char* label;
    std::function<void(json&)> damage;
    // 0 when the fault belongs to the map itself rather than to an object.
    int objectId;
    const char* property;
    // Matched as a substring of the error's full text, so the rest of the wording may change
    // freely.
    const char* message;
};

// Returns a reference into the given map, so assignments through it change that map. The path goes
// through the second layer (the group), its first child layer and the first object there.
json& Saw(json& m) { return m["layers"][1]["layers"][0]["objects"][0]; }

TEST(TiledMapTest, MalformedMapsNameTheFileObjectAndProperty) {
    // Neighbouring rows separate different checks. A width of 2147483647 still fits an int and
    // fails the size limit ("from 0 to"), while 1LL << 40 does not fit and is "out of range". When
    // an object's or property's own "type" field is malformed, the error names "type", not the
    // property that carries it.
    const MalformedCase cases[] = {
        {"not a map", [](json& m) { m["type"] = "tileset"; }, 0, "type", "not a map"},
        {"dangling reference", [](json& m) { Saw(m)["properties"][4]["value"] = 99; }, 3, "target",
         "object 99"},
        {"float property holding text", [](json& m) { Saw(m)["properties"][0]["value"] = "fast"; }, 3, "speed",
         "a float property holding a string"},
        {"bad colour", [](json& m) { Saw(m)["properties"][3]["value"] = "red"; }, 3, "tint", "color"},
        {"unknown property type", [](json& m) { Saw(m)["properties"][1]["type"] = "vector"; }, 3, "count",
         "unknown property type"},
        {"duplicate id", [](json& m) { Saw(m)["id"] = 1; }, 1, "id", "share"},
        {"polygon of two points",
         [](json& m) { m["layers"][0]["objects"][0]["polygon"] = json::parse(R"([{"x":0,"y":0},{"x":1,"y":1}])"); },
         1, "polygon", "at least 3"},
        {"point without y",
         [](json& m) { m["layers"][0]["objects"][1]["polyline"][1] = json::parse(R"({"x": 3})"); }, 2,
         "polyline", "numeric x and y"},
        {"rotation as text", [](json& m) { Saw(m)["rotation"] = "45"; }, 3, "rotation", "expected a number"},
        {"isometric", [](json& m) { m["orientation"] = "isometric"; }, 0, "orientation", "orthogonal"},
        {"no layers", [](json& m) { m.erase("layers"); }, 0, "layers", "missing"},
        // Wrong JSON types and sizes found by fuzzing: each is a message, never an exception.
        {"orientation as a number", [](json& m) { m["orientation"] = 3; }, 0, "orientation", "expected a string"},
        {"map type as a number", [](json& m) { m["type"] = 1; }, 0, "type", "expected a string"},
        {"object type as a number", [](json& m) { Saw(m)["type"] = 1; }, 3, "type", "expected a string"},
        {"property type as a number", [](json& m) { Saw(m)["properties"][0]["type"] = 7; }, 3, "type",
         "expected a string"},
        {"height of 2^30 tiles", [](json& m) { m["height"] = 1 << 30; }, 0, "height", "from 1 to"},
        {"width of 2^31-1 tiles", [](json& m) { m["width"] = 2147483647; }, 0, "width", "from 0 to"},
        {"width past int", [](json& m) { m["width"] = 1LL << 40; }, 0, "width", "out of range"},
        {"zero height", [](json& m) { m["height"] = 0; }, 0, "height", "from 1 to"},
        {"negative height", [](json& m) { m["height"] = -10; }, 0, "height", "from 1 to"},
        {"huge tiles", [](json& m) { m["tilewidth"] = 1 << 20; }, 0, "tilewidth", "tile size"},
        {"object far away", [](json& m) { Saw(m)["x"] = 1e11; }, 3, "x", "out of range"},
        {"point far away",
         [](json& m) { m["layers"][0]["objects"][1]["polyline"][1]["x"] = 1e12; }, 2, "polyline", "out of range"},
        {"reference past int", [](json& m) { Saw(m)["properties"][4]["value"] = 1LL << 40; }, 3, "target",
         "property holding a number"},
        {"class nested without end",
         [](json& m) {
             json deep = json::object();
             // Builds from the inside out: each pass makes the previous value the "v" of a new
             // object, ending 100000 levels deep. Moving matters, as a copy would duplicate the
             // whole chain on each pass.
             for (int i = 0; i < 100000; ++i) deep = json::object({{"v", std::move(deep)}});
             Saw(m)["properties"].push_back({{"name", "deep"}, {"type", "class"}, {"value", std::move(deep)}});
         },
         3, "deep", "nested more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh fixture per row keeps one row's damage from leaking into the next.
        json map = ValidMap();
        c.damage(map);
        std::vector<TiledError> errors;
        // A map with an error is refused outright: no partial result is returned, only the list of
        // errors.
        EXPECT_FALSE(ParseTiledMap(map, "Map/bad.tmj", errors).has_value());
        // Must be an ASSERT, because front() on an empty vector is undefined. It also leaves the
        // test at the first such row.
        ASSERT_FALSE(errors.empty());
        const TiledError& e = errors.front();
        EXPECT_EQ(e.file, "Map/bad.tmj");
        EXPECT_EQ(e.objectId, c.objectId) << e.ToString();
        EXPECT_EQ(e.property, c.property) << e.ToString();
        EXPECT_NE(e.ToString().find(c.message), std::string::npos) << e.ToString();
    }
}

// The fixture above must be a map the editor itself accepts, or the reader is tested against a
// format of our own invention.
TEST(TiledMapTest, TheEditorAcceptsTheFixture) {
    // The shell's "command -v" exits with non-zero when no such program is on the path, and the
    // test is then skipped, not failed.
    if (std::system("command -v tiled >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the tiled editor is not installed (scripts/setup --tests installs it)";
    auto dir = std::filesystem::temp_directory_path() / "rollick-tiled-fixture";
    std::filesystem::create_directories(dir);
    // The packaged editor (1.8) knows an object's kind only as "type"; "class" came later.
    json fixture = ValidMap();
    Saw(fixture).erase("class");
    Saw(fixture)["type"] = "SawRotate";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the editor opens it.
    std::ofstream(dir / "in.tmj") << fixture.dump(2);
    // The offscreen platform lets Qt start without a display, and the single quotes keep a
    // temporary path with spaces as one argument.
    std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + (dir / "in.tmj").string() + "' '" +
                          (dir / "out.tmj").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "out.tmj");
    json exported = json::parse(in);
    std::vector<TiledError> errors;
    auto map = ParseTiledMap(exported, "out.tmj", errors);
    ASSERT_TRUE(map.has_value()) << (errors.empty() ? "" : errors[0].ToString());
    // Parsing the editor's output must give the same picture as parsing the fixture: four objects,
    // the saw still under id 3, and its target still leading to an existing object.
    EXPECT_EQ(map->Objects().size(), 4u);
    const TiledObject* saw = map->FindObject(3);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->kind, "SawRotate");
    std::string error;
    EXPECT_NE(map->FollowReference(*saw, "target", error), nullptr) << error;
    // Reached only if the ASSERTs above held; a failing one returns earlier and leaves the files
    // in place.
    std::filesystem::remove_all(dir);
}

}  // namespace
