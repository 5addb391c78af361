/*
 * Checks that object properties in a Tiled map become references between the built elements. Two
 * small components registered by the fixture offer a single reference, a list of references and a
 * plain field to aim at. References are checked in two stages: Load refuses a map whose ids or
 * field names cannot work, and Build returns null when the element that was found lacks the
 * component the field needs. The tests therefore assert that a level is ok before they build it.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/map/TiledLevel.h"

using namespace engine;
using namespace game;
using nlohmann::json;

namespace {

// Has no behaviour; it exists as a component type that Handle<Target> can require of the element
// it is given.
class Target : public Component {};

// The three fields cover the three cases a property can meet. "one" needs an element with a
// Target, "many" takes the transform of any element, and "label" is plain data that must refuse an
// object reference.
class Pointer : public Component {
  public:
    Handle<Target> one;
    std::vector<Transform*> many;
    std::string label;
};

// Maps whose elements name each other, read from an assets folder of the test's own.
class TiledReferenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("rollick-refs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Elements");
        std::filesystem::create_directories(root_ / "Map");
        Write("Elements/Pointer.json",
              R"({"name": "Pointer", "components": [{"type": "Pointer", "fields": {}}]})");
        Write("Elements/Target.json",
              R"({"name": "Target", "components": [{"type": "Target", "fields": {}}]})");
        // Named like the targets but without what a pointer needs.
        Write("Elements/Decoy.json", R"({"name": "Target", "components": []})");
        // The Pointer sits two levels below the root, on Tip, so a property set on the element has
        // to be carried down to it.
        Write("Elements/Deep.json", R"({"name": "Deep", "children": [{"name": "Head", "children": [
            {"name": "Tip", "components": [{"type": "Pointer", "fields": {}}]}]}]})");
        resources_ = std::make_unique<Resources>(root_);
        RegisterLevelMapComponents(registry_);
        // Registration comes before any map is loaded, because the loader resolves component types
        // and property names through this registry. Ref, RefList and Field also decide which form
        // of property each name accepts: one object, numbered objects or a plain value.
        registry_.Register<Target>("Target");
        registry_.Register<Pointer>("Pointer")
            .Ref("one", &Pointer::one)
            .RefList("many", &Pointer::many)
            .Field("label", &Pointer::label);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
    // Loaded files are cached by name, so a test that loads more than one map passes a different
    // name each time.
    TiledLevel Load(const json& map, const std::string& name = "Map/test") {
        Write(name + ".tmj", map.dump());
        return LoadTiledLevel(name, *resources_, registry_);
    }
    // Two steps in a fixed order: the level is built with its references first, then construction
    // is finished on the root. A refused level gives null, and the second step is skipped.
    GameObject* Build(const TiledLevel& level) {
        GameObject* root = BuildConvertedLevel(runtime_, runtime_.activeScene(), level, "Map/test");
        if (root) runtime_.FinishConstruction(*root, nullptr);
        return root;
    }

    std::filesystem::path root_;
    std::unique_ptr<Resources> resources_;
    ComponentRegistry registry_;
    Runtime runtime_;
    PhysicsWorld world_{runtime_};
};

// Lists are vectors: a json parameter given `{one}` is that one element with clang, an array with gcc.
json Map(std::vector<json> objects) {
    // Sets no pixelsPerUnit, so the default of 100 applies and one tile of 100 pixels is one unit.
    return {{"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 20},
            {"height", 10},
            {"tilewidth", 100},
            {"tileheight", 100},
            {"nextobjectid", 100},
            {"nextlayerid", 2},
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

json Property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// Takes x in units and writes pixels, so Element(3, "Target", 5) lies at 500 pixels and is found
// again at x = 5. Tests use that x to tell elements of the same name apart.
json Element(int id, const std::string& kind, float x, std::vector<json> properties = {},
             const std::string& name = "") {
    return {{"id", id},     {"name", name},  {"type", kind},  {"x", x * 100},    {"y", 500},
            {"width", 100}, {"height", 100}, {"rotation", 0}, {"visible", true}, {"properties", properties}};
}

json Marker(int id, const std::string& kind, int element) {
    return {{"id", id},
            {"name", ""},
            {"type", kind},
            {"x", 0},
            {"y", 0},
            {"width", 0},
            {"height", 0},
            {"rotation", 0},
            {"visible", true},
            {"point", true},
            {"properties", json::array({Property("element", "object", element)})}};
}

// Has neither a kind nor a marker's point flag, so it becomes terrain: an object that exists in
// the map but that no reference may name.
json Ground(int id) {
    return {{"id", id},      {"name", "Ground"}, {"type", ""},    {"x", 0},         {"y", 900},
            {"width", 2000}, {"height", 100},    {"rotation", 0}, {"visible", true}};
}

TEST_F(TiledReferenceTest, ReferencesFindTheirElementsEvenWhenNamesAreShared) {
    // Both targets take the name of their template, so a lookup by name could not separate them.
    // Object 1 also refers to objects that come after it in the list, so ids must resolve whatever
    // the order.
    TiledLevel level = Load(Map({
        Element(1, "Pointer", 1,
                {Property("one", "object", 3), Property("many[0]", "object", 4),
                 Property("many[1]", "object", 3)}),
        Element(3, "Target", 5),
        Element(4, "Target", 9),
        Element(5, "Pointer", 12, {Property("one", "object", 0)}, "Idle"),
        Marker(6, "TargetMove", 3),
    }));
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    GameObject* root = Build(level);
    ASSERT_NE(root, nullptr);
    Pointer* pointer = root->GetComponentInChildren<Pointer>();
    ASSERT_NE(pointer, nullptr);
    Target* one = pointer->one.Get();
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->transform().position().x, 5, 1e-4f) << "the element picked, not the first of its name";
    ASSERT_EQ(pointer->many.size(), 2u);
    // many[0] names object 4 at x = 9 and many[1] names object 3 at x = 5, so the list follows the
    // index in the property name and not the order of the ids.
    EXPECT_NEAR(pointer->many[0]->position().x, 9, 1e-4f);
    EXPECT_NEAR(pointer->many[1]->position().x, 5, 1e-4f);
    // Both elements started out with the name "Target"; the built level has to give them different
    // names.
    EXPECT_NE(pointer->many[0]->gameObject().name(), pointer->many[1]->gameObject().name());
    // Object 0 is no object: the field stays empty.
    Pointer* idle = root->FindChild("Idle")->GetComponent<Pointer>();
    EXPECT_FALSE(idle->one);
    // Markers carry their kind as tag, so elements find them by it.
    Transform* marker = one->transform().Find("TargetMove");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject().tag(), "TargetMove");
}

TEST_F(TiledReferenceTest, PropertiesReachComponentsBelowTheRoot) {
    TiledLevel level = Load(Map({
        Element(1, "Deep", 1, {Property("label", "string", "found"), Property("one", "object", 2)}),
        Element(2, "Target", 6),
    }));
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    GameObject* root = Build(level);
    ASSERT_NE(root, nullptr);
    Pointer* tip = root->GetComponentInChildren<Pointer>();
    ASSERT_NE(tip, nullptr);
    // The property was written on the element as a whole, without a path or component name, and
    // still reached the component on Tip.
    EXPECT_EQ(tip->label, "found");
    ASSERT_TRUE(tip->one);
    EXPECT_NEAR(tip->one->transform().position().x, 6, 1e-4f);
}

TEST_F(TiledReferenceTest, BadReferencesAreRefusedWithFileObjectAndProperty) {
    struct Row {
        const char* what;
        json objects;
        int objectId;
        std::string property;
        std::string says;
    };
    // Targets are present wherever the reference itself is sound, so that the field is the only
    // fault. Ground and markers do exist in their maps and are refused for what they are, while 77
    // is refused because no object has that id.
    const std::vector<Row> rows = {
        {"to terrain", json::array({Ground(2), Element(1, "Pointer", 1, {Property("one", "object", 2)})}), 1,
         "one", "not an element"},
        {"to a marker",
         json::array({Element(3, "Target", 5), Marker(4, "TargetMove", 3),
                      Element(1, "Pointer", 1, {Property("one", "object", 4)})}),
         1, "one", "not an element"},
        {"to nothing there", json::array({Element(1, "Pointer", 1, {Property("one", "object", 77)})}), 1,
         "one", "77"},
        {"a plain field",
         json::array({Element(3, "Target", 5), Element(1, "Pointer", 1, {Property("label", "object", 3)})}),
         1, "label", "not a reference"},
        {"a field no component has",
         json::array({Element(3, "Target", 5), Element(1, "Pointer", 1, {Property("aim", "object", 3)})}), 1,
         "aim", "no component"},
        {"a list field given one",
         json::array({Element(3, "Target", 5), Element(1, "Pointer", 1, {Property("many", "object", 3)})}), 1,
         "many", "not a reference"},
        {"one field given as both",
         json::array(
             {Element(3, "Target", 5),
              Element(1, "Pointer", 1, {Property("one", "object", 3), Property("one[0]", "object", 3)})}),
         1, "one", "mixes"},
        {"a badly numbered one",
         json::array({Element(3, "Target", 5), Element(1, "Pointer", 1, {Property("many[x]", "object", 3)})}),
         1, "many[x]", "field[N]"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string name = "Map/case" + std::to_string(i);
        // The json array converts to the vector that Map takes, one entry for each object.
        TiledLevel level = Load(Map(row.objects), name);
        ASSERT_FALSE(level.ok()) << row.what;
        ASSERT_FALSE(level.errors.empty()) << row.what;
        const TiledError& e = level.errors[0];
        EXPECT_NE(e.file.find(name + ".tmj"), std::string::npos) << row.what << ": " << e.ToString();
        EXPECT_EQ(e.objectId, row.objectId) << row.what << ": " << e.ToString();
        // Compares only the start of the reported name. When "one" and "one[0]" are mixed the
        // error may name either: the first three characters of "one[0]" are "one", so both match.
        EXPECT_EQ(e.property.substr(0, row.property.size()), row.property)
            << row.what << ": " << e.ToString();
        EXPECT_NE(e.ToString().find(row.says), std::string::npos) << row.what << ": " << e.ToString();
    }
}

// Only building finds that the element named lacks what the field needs; the level is refused then.
TEST_F(TiledReferenceTest, AReferenceToAnElementOfTheWrongKindRefusesTheLevel) {
    std::vector<std::string> logged;
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    // Two references to elements without a Target component. many[0] is listed first and is
    // acceptable, since it needs only a transform; "one" needs a Target, which object 2 lacks
    // although its template is named "Target".
    TiledLevel level =
        Load(Map({Element(1, "Pointer", 1, {Property("many[0]", "object", 3), Property("one", "object", 2)}),
                  Element(2, "Decoy", 5), Element(3, "Decoy", 8)}));
    // Loading succeeds because both ids belong to elements and both fields take references; what
    // the elements contain is not looked at yet.
    ASSERT_TRUE(level.ok()) << level.ErrorText();
    GameObject* root = Build(level);
    Log::SetSink(previous);
    EXPECT_EQ(root, nullptr);
    std::string all;
    for (const auto& m : logged) all += m + "\n";
    // The message carries the map's file, the object that holds the property and the property's
    // name, the same details that a loading error gives.
    EXPECT_NE(all.find("Map/test.tmj: object 1: property 'one': "), std::string::npos) << all;
    EXPECT_EQ(all.find("many[0]"), std::string::npos) << "a list of places takes any element: " << all;
}

}  // namespace
