/*
 * Writes small Tiled maps as JSON, loads them with LoadTiledLevel and checks the converted level
 * or the reported error. The fixture gives each test a temporary assets folder, the JSON helpers
 * assemble a map, and Build instantiates the loaded template in the fixture's runtime, where Child
 * looks objects up by path. Expected positions follow one rule: x is divided by the pixels per
 * unit, and y is measured up from the map's bottom edge before dividing. Maps meant to fail never
 * reach Build; their first error is compared with the expected file, object, property and text.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/elements/DameController.h"
#include "game/level/MapFactory.h"
#include "game/level/map/TerrainArt.h"
#include "game/level/map/TiledLevel.h"

using namespace engine;
using namespace game;
using nlohmann::json;

namespace {

// The friction of 0.6 and gravity scale of 1 are the baseline that map properties override, so
// tests pick other values to tell an override from the template's own.
constexpr const char* PLATFORM = R"({"name": "Platform", "tag": "Element", "layer": 11, "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "kinematic", "gravityScale": 1}},
    {"type": "BoxCollider2D", "fields": {"size": [2, 0.4], "friction": 0.6}}]})";

// An assets folder of its own holding one element template and whatever maps a test writes.
class TiledLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs, and the tests of one run, out of
        // each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("rollick-maps-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Elements");
        std::filesystem::create_directories(root_ / "Map");
        Write("Elements/Platform.json", PLATFORM);
        resources_ = std::make_unique<Resources>(root_);
        RegisterLevelMapComponents(registry_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }

    // Writes to the same name on every call, and loaded files are cached by name, so a test that
    // needs several maps has to write them under different names and call LoadTiledLevel itself.
    TiledLevel Load(const json& map) {
        Write("Map/test.tmj", map.dump());
        return LoadTiledLevel("Map/test", *resources_, registry_);
    }

    // Creates a fresh object tree on each call and leaves the loaded level unchanged, so one level
    // can be built repeatedly. Template errors fail the test here but do not stop it, and the root
    // is returned either way.
    GameObject& Build(const TiledLevel& level) {
        std::vector<TemplateError> errors;
        GameObject& root =
            level.level->Instantiate(runtime_, runtime_.activeScene(), nullptr, nullptr, errors);
        EXPECT_TRUE(errors.empty()) << errors[0].ToString();
        return root;
    }

    // Throws when the path is missing, because a function that returns a reference cannot use the
    // ASSERT macros; the exception ends only the current test.
    GameObject& Child(GameObject& parent, const std::string& path) {
        Transform* t = parent.transform().Find(path);
        if (!t) throw std::runtime_error("no child " + path);
        return t->gameObject();
    }

    std::filesystem::path root_;
    std::unique_ptr<Resources> resources_;
    ComponentRegistry registry_;
    // PhysicsWorld is constructed from the runtime, so runtime_ must be declared before world_; it
    // is then also destroyed after it.
    Runtime runtime_;
    PhysicsWorld world_{runtime_};
};

// A 20 x 10 map of 32-pixel tiles (320 pixels high) at 50 pixels per unit. Lists of objects and
// properties are vectors: a json parameter given `{one}` is that one element with clang, an array with gcc.
json Map(std::vector<json> objects,
         json mapProperties = json::array({{{"name", "pixelsPerUnit"}, {"type", "int"}, {"value", 50}}})) {
    return {{"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 20},
            {"height", 10},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"nextobjectid", 100},
            {"nextlayerid", 2},
            {"properties", mapProperties},
            {"tilesets", json::array()},
            {"layers",
             {{{"id", 1},
               {"name", "Objects"},
               {"type", "objectgroup"},
               {"visible", true},
               {"opacity", 1},
               {"x", 0},
               {"y", 0},
               {"objects", objects}}}}};
}

// Width and height are zero, so an object left like this has no area. Used as terrain without a
// polygon or polyline it is refused, which the "empty rectangle" case relies on.
json Object(int id, const std::string& name, float x, float y) {
    return {{"id", id},   {"name", name}, {"type", ""},    {"x", x},         {"y", y},
            {"width", 0}, {"height", 0},  {"rotation", 0}, {"visible", true}};
}

// The points are pixel offsets from (x, y) with y growing downwards, so a negative y lies above
// the object's origin.
json Polygon(int id, const std::string& name, float x, float y, json points) {
    json o = Object(id, name, x, y);
    o["polygon"] = points;
    return o;
}

json Property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// The kind is stored under the key the caller names, "type" or "class". The empty "type" from
// Object is erased first, so that a "class" element does not carry both keys.
json Element(int id, const std::string& name, const std::string& kindKey, const std::string& kind, float x,
             float y, std::vector<json> properties = {}) {
    json o = Object(id, name, x, y);
    o.erase("type");
    o[kindKey] = kind;
    o["width"] = 100;
    o["height"] = 20;
    o["properties"] = properties;
    return o;
}

// The property holds the id of the object the marker belongs to, so the tie does not depend on
// names or on the order of objects in the map.
json Marker(int id, const std::string& kind, float x, float y, int element) {
    json o = Object(id, "", x, y);
    o["type"] = kind;
    o["point"] = true;
    o["properties"] = json::array({Property("element", "object", element)});
    return o;
}

TEST_F(TiledLevelTest, TerrainElementsOverridesAndMarkersBecomeOneLevel) {
    json ground =
        Polygon(1, "Ground", 0, 256,
                json::parse(R"([{"x":0,"y":0},{"x":500,"y":-50},{"x":500,"y":64},{"x":0,"y":64}])"));
    json rail = Object(2, "Rail", 100, 100);
    rail["polyline"] = json::parse(R"([{"x":0,"y":0},{"x":100,"y":0},{"x":200,"y":50}])");
    // Shows both spellings of an override: a bare field name, which is matched to the component
    // that has it, and a name qualified by its component. The gravity scale is given as an int
    // although the field is read back as a float.
    json lift = Element(3, "Lift", "class", "Platform", 600, 120,
                        {Property("friction", "float", 0.9), Property("Rigidbody2D.gravityScale", "int", 3)});
    lift["rotation"] = 90;  // clockwise in the editor
    json plain = Element(4, "", "type", "Platform", 800, 120);
    // Placed 100 pixels above the lift's origin at y 120, which is 2 units at 50 pixels per unit.
    json target = Marker(5, "TargetMove", 600, 20, 3);
    TiledLevel level = Load(Map({ground, rail, lift, plain, target}));
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    GameObject& root = Build(level);

    GameObject& g = Child(root, "Ground");
    EXPECT_EQ(g.tag(), "Terrain");
    EXPECT_EQ(g.layer(), TERRAIN_LAYER);
    // (0, 256) px in a 320 px map: 64 px above the bottom, 1.28 units up.
    EXPECT_NEAR(g.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(g.transform().position().y, 1.28f, 1e-5f);
    auto* polygon = g.GetComponent<PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->points().size(), 4u);
    // The second point is (500, -50) pixels from the origin: 500 / 50 = 10 across, and 50 / 50 = 1
    // up once the y axis is turned over.
    EXPECT_NEAR(polygon->points()[1].x, 10.0f, 1e-5f);
    EXPECT_NEAR(polygon->points()[1].y, 1.0f, 1e-5f);  // 50 px up the screen is up in the world
    // The lowest points lie 64 pixels below the origin, so 1.28 - 64 / 50 = 0. The highest is 50
    // pixels above it, so 1.28 + 1 = 2.28.
    EXPECT_NEAR(polygon->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(polygon->bounds().max().y, 2.28f, 1e-4f);
    EXPECT_TRUE(polygon->HasFixtures());
    auto* art = g.GetComponent<TerrainArt>();
    ASSERT_NE(art, nullptr);
    EXPECT_NE(art->sprite(), nullptr);

    GameObject& r = Child(root, "Rail");
    auto* edge = r.GetComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    // An open polyline must become an edge collider alone; a polygon collider as well would close
    // the line into a solid shape.
    EXPECT_EQ(r.GetComponent<PolygonCollider2D>(), nullptr);
    ASSERT_EQ(edge->points().size(), 3u);
    // The last point is 50 pixels down the screen, so it ends 1 unit below the rail's origin.
    EXPECT_NEAR(edge->points()[2].y, -1.0f, 1e-5f);

    GameObject& l = Child(root, "Lift");
    EXPECT_EQ(l.layer(), 11);
    EXPECT_NEAR(l.transform().position().x, 12.0f, 1e-5f);
    // The object's (x, y) corner becomes the position and its size plays no part: 600 / 50 = 12
    // and (320 - 120) / 50 = 4.
    EXPECT_NEAR(l.transform().position().y, 4.0f, 1e-5f);
    // Clockwise angles are positive in the map and negative in the world, so 90 turns into -90.
    EXPECT_NEAR(l.transform().rotation(), -90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(l.GetComponent<BoxCollider2D>()->friction(), 0.9f);
    EXPECT_FLOAT_EQ(l.GetComponent<Rigidbody2D>()->gravityScale(), 3.0f);
    EXPECT_EQ(l.GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    // The marker, 2 units above the lift in the world, stays there under the turned lift.
    GameObject& t = Child(l, "TargetMove");
    // These are world coordinates, 600 / 50 = 12 and (320 - 20) / 50 = 6. Because the parent is
    // turned, the loader has to work out a local offset that undoes the turn; copying the plain
    // offset would swing the marker to the lift's side.
    EXPECT_NEAR(t.transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(t.transform().position().y, 6.0f, 1e-4f);

    // The unnamed element of the older "type" key keeps its template's name and values.
    GameObject& p = Child(root, "Platform");
    EXPECT_NEAR(p.transform().position().x, 16.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.GetComponent<BoxCollider2D>()->friction(), 0.6f);
    // The marker belongs to object 3, so this second element made from the same template must not
    // receive one.
    EXPECT_EQ(p.transform().childCount(), 0);
}

TEST_F(TiledLevelTest, UnitsDefaultToOneHundredPixels) {
    // The empty property list replaces the helper's default of 50 pixels per unit. The height then
    // gives (320 - 20) / 100 = 3.
    TiledLevel level = Load(Map({Element(1, "Lift", "type", "Platform", 250, 20)}, json::array()));
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    GameObject& l = Child(Build(level), "Lift");
    EXPECT_NEAR(l.transform().position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(l.transform().position().y, 3.0f, 1e-5f);
}

TEST_F(TiledLevelTest, TheMapPropertyWorldNamesTheLevelsWorld) {
    json square = Polygon(1, "Ground", 0, 300, json::parse(R"([{"x":0,"y":0},{"x":9,"y":0},{"x":9,"y":9}])"));
    struct Row {
        json properties;
        // An empty optional stands for a map without the property, which the loop accepts in two
        // forms: no MapFactory on the root, or one whose world is unset.
        std::optional<GameStatic::TYPEMAP> world;
    };
    const std::vector<Row> rows = {
        {json::array(), std::nullopt},
        {json::array({Property("world", "string", "grass")}), GameStatic::TYPEMAP::Grass},
        {json::array({Property("world", "string", "factory")}), GameStatic::TYPEMAP::Factory},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Files are cached by name, so a shared name could hand a later row the map of an earlier
        // one.
        const std::string name = "Map/world" + std::to_string(i);
        Write(name + ".tmj", Map({square}, rows[i].properties).dump());
        TiledLevel level = LoadTiledLevel(name, *resources_, registry_);
        ASSERT_TRUE(level.ok()) << level.ErrorText();
        auto* map = Build(level).GetComponent<MapFactory>();
        if (!rows[i].world) {
            EXPECT_TRUE(!map || !map->world) << "without the property the level number decides";
            continue;
        }
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->world, rows[i].world) << rows[i].properties.dump();
    }
}

TEST_F(TiledLevelTest, MalformedMapsNameFileObjectAndProperty) {
    json square = Polygon(1, "Ground", 0, 300, json::parse(R"([{"x":0,"y":0},{"x":9,"y":0},{"x":9,"y":9}])"));
    // One broken map and the error it must give. The id is 0 when the fault belongs to the map as
    // a whole and not to one object, and says is a piece of text that the printed error must
    // contain.
    struct Row {
        const char* what;
        std::string text;
        int objectId;
        std::string property;
        std::string says;
    };
    // Each row carries a single fault, since only the first error is compared. The first row is
    // raw text because a json value always dumps to valid JSON. A bad kind is reported under the
    // property "type" even when the map spelled it "class".
    std::vector<Row> rows = {
        {"bad json", R"({"type": "map", "width": )", 0, "", "line"},
        {"unknown kind", Map({Element(7, "", "type", "Crane", 0, 0)}).dump(), 7, "type", "Elements/Crane"},
        {"kind leaving the folder",
         Map({Element(8, "", "class", "../settings/GameSettingInstaller", 0, 0)}).dump(), 8, "type", "plain"},
        {"wrong property type",
         Map({Element(9, "", "type", "Platform", 0, 0, {Property("friction", "string", "slippery")})}).dump(),
         9, "friction", "BoxCollider2D.friction"},
        {"unknown field",
         Map({Element(10, "", "type", "Platform", 0, 0, {Property("BoxCollider2D.colour", "string", "red")})})
             .dump(),
         10, "BoxCollider2D.colour", "colour"},
        {"field no component has",
         Map({Element(11, "", "type", "Platform", 0, 0, {Property("wobble", "float", 1)})}).dump(), 11,
         "wobble", "no component"},
        {"dangling reference",
         Map({Element(3, "", "type", "Platform", 0, 0), Marker(12, "TargetMove", 0, 0, 44)}).dump(), 12,
         "element", "44"},
        {"reference of the wrong form",
         Map({Element(3, "", "type", "Platform", 0, 0),
              [] {
                  // Marker takes only an integer id, so the value is replaced afterwards. The
                  // property still declares the type "object" but now holds a name.
                  json m = Marker(14, "TargetMove", 0, 0, 3);
                  m["properties"][0]["value"] = "Lift";
                  return m;
              }()})
             .dump(),
         14, "element", ""},
        {"marker marking nothing",
         Map({Element(3, "", "type", "Platform", 0, 0), Marker(15, "", 0, 0, 3)}).dump(), 15, "type",
         "marker"},
        {"marker tied to terrain", Map({square, Marker(13, "TargetMove", 0, 0, 1)}).dump(), 13, "element",
         "not an element"},
        {"flat terrain",
         Map({Polygon(16, "Ground", 0, 0, json::parse(R"([{"x":0,"y":0},{"x":5,"y":0},{"x":9,"y":0}])"))})
             .dump(),
         16, "", "area"},
        {"empty rectangle", Map({Object(17, "Block", 0, 0)}).dump(), 17, "", "area"},
        {"bad units", Map({square}, json::array({Property("pixelsPerUnit", "float", 0)})).dump(), 0,
         "pixelsPerUnit", "from 1 to 1024"},
        {"microscopic units", Map({square}, json::array({Property("pixelsPerUnit", "float", 1e-6)})).dump(), 0,
         "pixelsPerUnit", "from 1 to 1024"},
        {"unknown world", Map({square}, json::array({Property("world", "string", "desert")})).dump(), 0, "world",
         "a world is grass or factory, not 'desert'"},
        {"world of the wrong type", Map({square}, json::array({Property("world", "int", 1)})).dump(), 0, "world",
         ""},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // A file per row: loaded files are cached by name.
        const std::string name = "Map/case" + std::to_string(i);
        Write(name + ".tmj", row.text);
        TiledLevel level = LoadTiledLevel(name, *resources_, registry_);
        ASSERT_FALSE(level.ok()) << row.what;
        // Asserted and not just expected, because errors[0] is read next and would be out of
        // bounds on an empty list.
        ASSERT_FALSE(level.errors.empty()) << row.what;
        const TiledError& e = level.errors[0];
        EXPECT_NE(e.file.find(name + ".tmj"), std::string::npos) << row.what << ": " << e.ToString();
        EXPECT_EQ(e.objectId, row.objectId) << row.what << ": " << e.ToString();
        EXPECT_EQ(e.property, row.property) << row.what << ": " << e.ToString();
        EXPECT_NE(e.ToString().find(row.says), std::string::npos) << row.what << ": " << e.ToString();
    }
}

// A level is built again at every revive: the same outline reuses its picture, another gets its own.
// The map's camera bounds and dead zone come along with every build.
TEST_F(TiledLevelTest, RebuildsReuseTerrainArtAndCarryBoundsAndADeadZone) {
    const json square = json::parse(R"([{"x":0,"y":0},{"x":200,"y":0},{"x":200,"y":60},{"x":0,"y":60}])");
    // Differs from the square only in its second point, raised by 40 pixels, so a picture reused
    // on size or point count alone would be caught.
    const json wedge = json::parse(R"([{"x":0,"y":0},{"x":200,"y":-40},{"x":200,"y":60},{"x":0,"y":60}])");
    TiledLevel level = Load(Map({Polygon(1, "A", 0, 260, square), Polygon(2, "B", 300, 260, wedge)}));
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    GameObject& first = Build(level);
    GameObject& second = Build(level);
    // Returns the raw sprite address, so the comparisons below test whether the very same picture
    // is shared and not whether two pictures look alike. Both levels stay alive meanwhile, so an
    // address cannot be reused.
    auto art = [this](GameObject& root, const char* name) {
        return Child(root, name).GetComponent<TerrainArt>()->sprite().get();
    };
    EXPECT_EQ(art(first, "A"), art(second, "A"));
    EXPECT_EQ(art(first, "B"), art(second, "B"));
    EXPECT_NE(art(first, "A"), art(first, "B"));

    // A 640 x 320 pixel map at 50 pixels per unit is 12.8 x 6.4 units.
    auto* bounds = Child(first, "CameraBound").GetComponent<PolygonCollider2D>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_FALSE(bounds->enabled()) << "an outline only, nothing collides with it";
    // Point 2 is the corner opposite the origin, so it carries the full width, 640 / 50 = 12.8,
    // and the full height, 320 / 50 = 6.4.
    EXPECT_NEAR(bounds->points()[2].x, 12.8f, 1e-4f);
    EXPECT_NEAR(bounds->points()[2].y, 6.4f, 1e-4f);
    GameObject& dead = Child(first, "DeadZone");
    // The map's bottom edge is at y = 0, so the zone has to lie below it to catch what falls out
    // of the level.
    EXPECT_LT(dead.transform().position().y, 0.0f);
    EXPECT_NE(dead.GetComponent<DameController>(), nullptr);
    EXPECT_TRUE(dead.GetComponent<BoxCollider2D>()->isTrigger());
}

}  // namespace
