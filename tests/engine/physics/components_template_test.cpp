/*
 * Feeds JSON text through TemplateLoader, with the physics components registered, and checks what
 * comes out. A good template is parsed, instantiated into the fixture's active scene and stepped,
 * so its fields are tested both through getters and by where the body comes to rest. Bad templates
 * go no further than the parse, where the first error must name the file and the component's
 * field.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsComponents.h"

using namespace physics_test;
using nlohmann::json;

namespace {

// The registry has to know the physics components before a template is parsed, so the constructor
// fills it.
struct PhysicsTemplate : PhysicsScene {
    ComponentRegistry registry;
    Resources resources;
    PhysicsTemplate() { RegisterPhysicsComponents(registry); }

    // The file name is a label for error messages, no file is opened here; BadValuesNameTheField
    // expects it back in errors[0].file.
    TemplateResult Parse(const char* text) {
        return TemplateLoader(resources, registry).Parse(json::parse(text), "Crate.json");
    }
};

TEST(PhysicsComponentsTest, TemplateFieldsReachBodiesAndFixtures) {
    PhysicsTemplate t;
    t.Ground();
    TemplateResult crate = t.Parse(R"({"name": "Crate", "transform": {"position": [0, 3]}, "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "dynamic", "gravityScale": 2, "freezeRotation": true}},
        {"type": "BoxCollider2D", "fields": {"size": [1, 0.5], "friction": 0.9, "offset": [0, 0.25]}}],
      "children": [{"name": "Zone", "components": [
        {"type": "CircleCollider2D", "fields": {"radius": 0.75, "isTrigger": true}}]}]})");
    ASSERT_TRUE(crate) << crate.ErrorText();
    std::vector<TemplateError> errors;
    GameObject& o = crate.value->Instantiate(t.runtime, t.runtime.activeScene(), nullptr, nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    auto* body = o.GetComponent<Rigidbody2D>();
    auto* box = o.GetComponent<BoxCollider2D>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 2.0f);
    EXPECT_FLOAT_EQ(box->friction(), 0.9f);
    // If isTrigger were lost on the way, this 0.75 circle would be solid and hold the crate's
    // origin about 0.75 above the ground.
    auto* zone = o.transform().Find("Zone")->gameObject().GetComponent<CircleCollider2D>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_FLOAT_EQ(zone->radius(), 0.75f);
    t.Step(150);
    // The box rests on the ground (top at 0) with its offset shape, not its origin, touching it.
    EXPECT_NEAR(box->bounds().min().y, 0.0f, 0.03f);
    // The shape's centre is 0.25 above the origin and its half height is 0.25, so its bottom edge
    // is level with the origin and both end at 0.
    EXPECT_NEAR(o.transform().position().y, 0.0f, 0.03f);
}

TEST(PhysicsComponentsTest, BadValuesNameTheField) {
    struct Row {
        const char* components;
        const char* field;
    };
    // The rows break a field in different ways: text for a number, a number for a pair, a point
    // with one coordinate, a number for a bool.
    for (Row row : {Row{R"([{"type": "Rigidbody2D", "fields": {"gravityScale": "heavy"}}])",
                        "Rigidbody2D.gravityScale"},
                    Row{R"([{"type": "BoxCollider2D", "fields": {"size": 2}}])", "BoxCollider2D.size"},
                    Row{R"([{"type": "EdgeCollider2D", "fields": {"points": [[0, 0], [1]]}}])",
                        "EdgeCollider2D.points"},
                    Row{R"([{"type": "PolygonCollider2D", "fields": {"isTrigger": 1}}])",
                        "PolygonCollider2D.isTrigger"}}) {
        PhysicsTemplate t;
        std::string text = std::string(R"({"name": "Thing", "components": )") + row.components + "}";
        TemplateResult result = t.Parse(text.c_str());
        ASSERT_FALSE(result) << row.field;
        // errors[0] is read next, so an empty list has to stop the test here.
        ASSERT_FALSE(result.errors.empty());
        EXPECT_EQ(result.errors[0].file, "Crate.json");
        EXPECT_EQ(result.errors[0].field, row.field);
    }
}

}  // namespace
