/*
 * Checks the parts through which an element hurts the ball or notices it, and that templates can
 * build them. Build turns a JSON tree into a live object with the element components registered;
 * physics then drops balls on the result and small recording components note what they were told.
 * DamageProbe sits on the ball and asks whatever it touches for IDealDamage, while CountingHandler
 * sits on an element and counts the events a sensor passes to it. The remaining tests read the
 * built components directly, without stepping the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/elements/ChangeSorttingLayer.h"
#include "game/elements/ChangerRenderLayer.h"
#include "game/elements/ChildInParent.h"
#include "game/elements/DameController.h"
#include "game/elements/ElementBaseComponents.h"
#include "game/elements/Ellement.h"
#include "game/elements/IDealDamage.h"
#include "game/elements/ISensorHandler.h"
#include "game/elements/SensorController.h"
#include "game/elements/SpineElement.h"

namespace game::testing {
namespace {

// Stands in for the ball's contact rule, as far as damage goes: whatever it touches (solid or
// trigger) hurts it exactly when that object carries an IDealDamage.
class DamageProbe : public engine::Component {
  public:
    // One entry per contact that hurt, as name and value, for example "Saw 2". Repeated contacts
    // give repeated entries, so a double hit shows up in the comparison.
    std::vector<std::string> hurts;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Touch(*c.gameObject); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Touch(other.gameObject()); }

  private:
    // The lookup goes by interface, so neither the tag nor the concrete type of the touched object
    // matters; the ground, which has no such component, leaves no entry.
    void Touch(engine::GameObject& other) {
        if (auto* damage = other.GetComponent<IDealDamage>())
            hurts.push_back(other.name() + " " + std::to_string(damage->DealDame()));
    }
};

// The registry and the loader live only during this call, while the built object stays with the
// runtime passed in. Parse and instantiation problems are reported as test failures with EXPECT,
// because ASSERT cannot be used in a function that returns a value.
engine::GameObject& Build(engine::Runtime& runtime, const nlohmann::json& tree) {
    engine::ComponentRegistry registry;
    RegisterElementBaseComponents(registry);
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    engine::TemplateResult parsed = loader.Parse(tree, "test-element");
    EXPECT_TRUE(parsed.ok()) << parsed.ErrorText();
    std::vector<engine::TemplateError> errors;
    engine::GameObject& built =
        parsed.value->Instantiate(runtime, runtime.activeScene(), nullptr, nullptr, errors);
    EXPECT_TRUE(errors.empty());
    return built;
}

// Balls dropped on a row of objects: only the objects with a damage component hurt, whatever their
// tag, and with the value their template (or SetDame) gave them.
TEST(DameController, OnlyObjectsWithADamageComponentHurtTheBall) {
    struct Case {
        const char* name;
        const char* tag;
        bool trigger;
        int dame;  // -1: no damage component
    };
    // Tags and damage are crossed on purpose: Stone is tagged Enemy and is harmless, while Spikes
    // and Laser are Untagged and hurt. Solid and trigger objects occur in both groups.
    const Case cases[] = {
        {"Saw", "Saw", false, 2},      {"Spikes", "Untagged", true, 3}, {"Stone", "Enemy", false, -1},
        {"Crate", "Crate", false, -1}, {"Laser", "Untagged", true, 1},  {"Water", "Water", true, -1},
    };
    ElementScene scene;
    scene.Ground(-3);
    std::vector<DamageProbe*> probes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Gives x -15, -9, -3, 3, 9 and 15. With elements 2 wide, the gaps keep each ball over its
        // own element.
        const float x = -15.0f + 6.0f * static_cast<float>(i);
        nlohmann::json tree = {{"name", c.name},
                               {"tag", c.tag},
                               {"layer", LAYER_ELEMENT},
                               {"transform", {{"position", {x, 0}}}},
                               {"components", nlohmann::json::array()}};
        // Harmless cases get an empty component list instead of a DameController with some neutral
        // value, since having the component at all is what the probe tests.
        if (c.dame >= 0)
            tree["components"].push_back({{"type", "DameController"}, {"fields", {{"dame", c.dame}}}});
        // The template carries no collider, so it is added here, solid or trigger as the case
        // asks, before the first step.
        engine::GameObject& element = Build(scene.runtime, tree);
        scene.Box(element, {2, 1}, c.trigger);
        probes.push_back(&scene.Ball({x, 2}, std::string("Ball") + c.name).AddComponent<DamageProbe>());
    }
    // Long enough for the balls to fall from y 2 to the elements at y 0; those over triggers go on
    // towards the ground.
    scene.Step(100);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::vector<std::string> expected =
            cases[i].dame >= 0
                ? std::vector<std::string>{std::string(cases[i].name) + " " + std::to_string(cases[i].dame)}
                : std::vector<std::string>{};
        EXPECT_EQ(probes[i]->hurts, expected);
    }
}

TEST(DameController, SetDameReplacesTheTemplateValue) {
    engine::Runtime runtime;
    engine::GameObject& enemy =
        Build(runtime,
              {{"name", "Enemy"}, {"components", {{{"type", "DameController"}, {"fields", {{"dame", 1}}}}}}});
    // The interface pointer is fetched once and read before and after SetDame, so the new value
    // must be visible through a pointer someone already holds.
    auto* damage = enemy.GetComponent<IDealDamage>();
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->DealDame(), 1);
    enemy.GetComponent<DameController>()->SetDame(4);
    EXPECT_EQ(damage->DealDame(), 4);
}

TEST(DameController, TemplateRejectsADamageThatIsNotAWholeNumber) {
    engine::ComponentRegistry registry;
    RegisterElementBaseComponents(registry);
    engine::TemplateLoader loader(engine::Resources::Default(), registry);
    // The fraction 1.5 has to be refused while parsing, before any object exists, and the error
    // must name the field so that its author can find it.
    engine::TemplateResult parsed = loader.Parse(
        {{"name", "Saw"}, {"components", {{{"type", "DameController"}, {"fields", {{"dame", 1.5}}}}}}},
        "saw-file");
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.ErrorText().find("dame"), std::string::npos) << parsed.ErrorText();
}

class CountingHandler : public engine::Component, public ISensorHandler {
  public:
    int events = 0;
    void HandleEvent() override { ++events; }
};

struct SensorScene : ElementScene {
    // The coin is the sensor's parent and has no handler yet. A test adds one where it needs it,
    // which leaves the plain scene for the case without a handler.
    engine::GameObject& coin = Object("Coin", {0, 0}, LAYER_ELEMENT);
    engine::GameObject& sensor = Object("Sensor", {0, 0}, LAYER_ELEMENT, &coin.transform());

    SensorScene() {
        // A trigger, so the balls pass through it and come to rest on the ground below instead of
        // on the sensor.
        Box(sensor, {1, 1}, true);
        sensor.AddComponent<SensorController>();
        Ground(-3);
    }
};

// Two balls fall through the sensor in the same physics step: the element hears of it once, and
// the sensor is off until something switches it on again.
TEST(SensorController, FiresOnceForBallsEnteringTogetherAndAgainOnlyAfterReactivation) {
    SensorScene scene;
    auto& handler = scene.coin.AddComponent<CountingHandler>();
    // Both balls start at height 3, 0.2 to either side of the middle, so they reach the sensor at
    // the same time.
    scene.Ball({-0.2f, 3});
    scene.Ball({0.2f, 3}, "Ball2").transform().SetPosition({0.2f, 3.0f, 0});
    scene.Step(80);
    EXPECT_EQ(handler.events, 1);
    EXPECT_FALSE(scene.sensor.activeSelf());

    // The first two balls have had 80 steps to fall past towards the ground at -3, so the second
    // event belongs to Ball3.
    scene.sensor.SetActive(true);
    scene.Ball({0, 3}, "Ball3");
    scene.Step(80);
    EXPECT_EQ(handler.events, 2) << "a reactivated sensor fires again";
    EXPECT_FALSE(scene.sensor.activeSelf());
}

TEST(SensorController, SwitchesOffEvenWhenItsParentHasNoHandler) {
    SensorScene scene;
    scene.Ball({0, 3});
    scene.Step(80);
    EXPECT_FALSE(scene.sensor.activeSelf());
    // Only the sensor's own object is switched off; its parent stays active.
    EXPECT_TRUE(scene.coin.activeSelf());
}

TEST(SensorController, OnlyTheParentsHandlerIsTold) {
    SensorScene scene;
    // This handler sits on the sensor itself and the next one on the coin's parent, so a search
    // that included the object or climbed past the direct parent would be counted.
    auto& own = scene.sensor.AddComponent<CountingHandler>();
    engine::GameObject& level = scene.Object("Level", {0, 0});
    auto& grand = level.AddComponent<CountingHandler>();
    scene.coin.transform().SetParent(&level.transform());
    scene.Ball({0, 3});
    scene.Step(80);
    EXPECT_EQ(own.events, 0);
    EXPECT_EQ(grand.events, 0);
    // Shows that a ball did reach the sensor; otherwise the two zero counts would prove nothing.
    EXPECT_FALSE(scene.sensor.activeSelf());
}

// Level templates can build every shared element part by name, with its configurable fields.
TEST(ElementBaseComponents, TemplatesBuildThePartsWithTheirFields) {
    engine::Runtime runtime;
    engine::GameObject& press = Build(
        runtime, {{"name", "Press"},
                  {"components",
                   {{{"type", "Ellement"}},
                    {{"type", "DameController"}, {"fields", {{"dame", 2}}}},
                    {{"type", "ChangerRenderLayer"}, {"fields", {{"changeChildren", true}, {"delta", 3}}}},
                    {{"type", "ChildInParent"}},
                    {{"type", "SpineElement"}}}},
                  {"children",
                   {{{"name", "Sensor"}, {"components", {{{"type", "SensorController"}}}}},
                    {{"name", "Zone"},
                     {"components",
                      {{{"type", "ChangeSorttingLayer"},
                        {"fields", {{"sorttingLayerName", "Front"}, {"orderLayer", 4}}}}}}},
                    {{"name", "Boat"}, {"components", {{{"type", "Boat"}}}}},
                    {{"name", "Tree"}, {"components", {{{"type", "TreeFrontOfBall"}}}}}}}});
    EXPECT_NE(press.GetComponent<Ellement>(), nullptr);
    EXPECT_EQ(press.GetComponent<DameController>()->DealDame(), 2);
    EXPECT_TRUE(press.GetComponent<ChangerRenderLayer>()->changeChildren);
    EXPECT_EQ(press.GetComponent<ChangerRenderLayer>()->delta, 3);
    EXPECT_NE(press.GetComponent<ChildInParent>(), nullptr);
    // The template gives SpineElement no fields, so the component must have obtained its
    // skeletonAnimation by itself.
    EXPECT_NE(press.GetComponent<SpineElement>()->skeletonAnimation, nullptr);
    EXPECT_NE(press.FindChild("Sensor")->GetComponent<SensorController>(), nullptr);
    auto* zone = press.FindChild("Zone")->GetComponent<ChangeSorttingLayer>();
    EXPECT_EQ(zone->sorttingLayerName, "Front");
    EXPECT_EQ(zone->orderLayer, 4);
    // Finding the boat through ChangeSorttingLayer shows that it is a kind of that component; the
    // name Element was not in the template, so it is the boat's own default. The tree below is
    // found the same way.
    EXPECT_EQ(press.FindChild("Boat")->GetComponent<ChangeSorttingLayer>()->sorttingLayerName, "Element");
    EXPECT_NE(press.FindChild("Tree")->GetComponent<ChangeSorttingLayer>(), nullptr);
}

}  // namespace
}  // namespace game::testing
