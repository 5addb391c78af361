/*
 * Checks how JSON templates become trees of game objects. Each test writes its files into a folder
 * of its own, builds them through a registry that maps type and field names to the component
 * classes below, and looks at the objects or at the reported errors. The tests go from plain
 * fields, transforms and references through injection order, nested templates with overrides,
 * setters and caching to a table of broken files. The last one loads a whole scene from a template
 * through the scene manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/di/DiContainer.h"
#include "support/Trace.h"

using namespace engine;
using testing_support::Trace;

namespace {

enum class Mood { Calm, Angry };

// Lets Awake reach the trace, since that hook is handed no container. It is set only between SetUp
// and TearDown, so users check it for null.
Trace* gTrace = nullptr;

// Has one field for each kind of value the registry is asked to fill: numbers, text, a vector, an
// enum and a reference to another object. The defaults matter, because tests check that fields
// left out of a template keep them.
class Spinner : public Component {
public:
    int speed = 1;
    float radius = 0.5f;
    std::string label = "none";
    Vector2 size{1, 1};
    Mood mood = Mood::Calm;
    GameObject* target = nullptr;
    Handle<Component> self;
    bool injectedBeforeAwake = false;

    void Inject(DiContainer& c) override {
        // A test that binds no Trace still builds spinners, so a missing one is skipped here and
        // must not fail.
        if (auto* t = c.TryResolve<Trace>()) t->Add(gameObject().name() + ":Inject");
        injected_ = true;
    }
    void Awake() override {
        // Copies the flag at this moment; reading injected_ after the build could not tell whether
        // injection came before Awake or after it.
        injectedBeforeAwake = injected_;
        if (gTrace) gTrace->Add(gameObject().name() + ":Awake");
    }

private:
    bool injected_ = false;
};

class Marker : public Component {};

// Takes its value through a setter that reacts to it, the way colliders and renderers do.
class Gauge : public Component {
public:
    void SetLevel(float level) {
        // Clamping makes the setter visible from outside: a template value of 3 ends as 1, which a
        // direct write to the field would not give. The write counter shows that the setter ran
        // once.
        level_ = std::clamp(level, 0.0f, 1.0f);
        ++writes_;
    }
    float level() const { return level_; }
    int writes() const { return writes_; }

private:
    float level_ = 0;
    int writes_ = 0;
};

struct TemplateFixture : ::testing::Test {
    std::filesystem::path root;
    ComponentRegistry registry;
    // Held by pointer because it needs the root folder, which is not known until SetUp.
    std::unique_ptr<Resources> resources;
    Runtime runtime;
    Trace trace;

    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture that run at the
        // same time do not touch each other's files.
        root = std::filesystem::temp_directory_path() /
               ("rollick-template-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run that ended before TearDown may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        resources = std::make_unique<Resources>(root);
        // These strings are the names the JSON uses. The enum takes a list of accepted words, and
        // the reference takes a path to another object in the tree.
        registry.Register<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("radius", &Spinner::radius)
            .Field("label", &Spinner::label)
            .Field("size", &Spinner::size)
            .Enum("mood", &Spinner::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
            .Ref("target", &Spinner::target);
        registry.Register<Marker>("Marker");
        registry.Register<Gauge>("Gauge").Setter("level", &Gauge::SetLevel);
        gTrace = &trace;
    }
    void TearDown() override {
        // Happens while the trace member is still alive, so the pointer does not outlast its
        // target.
        gTrace = nullptr;
        std::filesystem::remove_all(root);
    }

    // Makes missing folders first, so names such as "Prefabs/Saw.json" work. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before a build
    // reads it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }

    // Takes the path without the ".json" ending and passes this fixture's own resources and
    // registry. Gives null when the template cannot be built, and the reasons land in errors.
    GameObject* Build(const std::string& path, std::vector<TemplateError>& errors) {
        return InstantiateTemplate(runtime, path, nullptr, errors, resources.get(), &registry);
    }
};

TEST_F(TemplateFixture, BuildsTreeWithFieldsTransformsAndReferences) {
    Write("Level.json", R"({
      "name": "Level", "tag": "World", "layer": 10,
      "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [-1, 2]},
      "components": [{"type": "Spinner", "fields": {"speed": 7, "label": "root", "target": "Saw/Blade"}}],
      "children": [
        {"name": "Saw", "active": false, "transform": {"position": [4, 0]},
         "components": [{"type": "Spinner", "enabled": false,
                         "fields": {"radius": 2.5, "size": [3, 4], "mood": "Angry", "target": "../Goal"}}],
         "children": [{"name": "Blade"}]},
        {"name": "Goal", "components": [{"type": "Marker"}, {"type": "Spinner", "fields": {"target": "."}}]}
      ]})");
    std::vector<TemplateError> errors;
    GameObject* level = Build("Level", errors);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());

    EXPECT_EQ(level->tag(), "World");
    EXPECT_EQ(level->layer(), 10);
    EXPECT_FLOAT_EQ(level->transform().localPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(level->transform().localRotation(), 90.0f);
    // The scale [-1, 2] is negative on one axis only, which mirrors the object.
    EXPECT_TRUE(level->transform().IsMirrored());
    ASSERT_EQ(level->children().size(), 2u);
    GameObject& saw = *level->children()[0];
    GameObject& goal = *level->children()[1];
    EXPECT_EQ(saw.name(), "Saw");
    EXPECT_FALSE(saw.activeSelf());
    EXPECT_TRUE(goal.activeInHierarchy());

    auto* rootSpin = level->GetComponent<Spinner>();
    EXPECT_EQ(rootSpin->speed, 7);
    EXPECT_EQ(rootSpin->label, "root");
    EXPECT_FLOAT_EQ(rootSpin->radius, 0.5f);  // left out, so the default stays
    ASSERT_NE(rootSpin->target, nullptr);
    // The path "Saw/Blade" starts at the object that holds the component. It is found even though
    // the component stands before the children in the file.
    EXPECT_EQ(rootSpin->target->name(), "Blade");

    auto* sawSpin = saw.GetComponent<Spinner>();
    EXPECT_FALSE(sawSpin->enabled());
    EXPECT_FLOAT_EQ(sawSpin->radius, 2.5f);
    EXPECT_FLOAT_EQ(sawSpin->size.y, 4.0f);
    EXPECT_EQ(sawSpin->mood, Mood::Angry);
    // "../Goal" goes from Saw up to Level and down to its other child; the "." on Goal names Goal
    // itself. Saw being inactive and its spinner disabled does not keep the fields from being
    // filled.
    EXPECT_EQ(sawSpin->target, &goal);
    EXPECT_EQ(goal.GetComponent<Spinner>()->target, &goal);
    EXPECT_EQ(goal.GetComponent<Marker>()->typeName(), "Marker");
}

TEST_F(TemplateFixture, InjectsTheWholeTreeBeforeAnyCreatedHook) {
    Write("Pair.json", R"({"name": "A", "components": [{"type": "Spinner"}],
                          "children": [{"name": "B", "components": [{"type": "Spinner"}]}]})");
    runtime.projectContainer().BindInstance(std::shared_ptr<Trace>(&trace, [](Trace*) {}));
    std::vector<TemplateError> errors;
    GameObject* a = Build("Pair", errors);
    ASSERT_NE(a, nullptr);
    // Injection and Awake are two separate passes over the tree, parent before child in each. If
    // each object were finished by itself, "A:Awake" would come before "B:Inject", and A could not
    // count on B being injected.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"A:Inject", "B:Inject", "A:Awake", "B:Awake"}));
    EXPECT_TRUE(a->GetComponent<Spinner>()->injectedBeforeAwake);
}

// Left takes the nested template as it is, with only a new name and position. Right changes the
// root's speed from 3 to 4 and Blade's label to "sharp", and adds a layer and a Marker; whatever
// an override does not name, such as the label "saw" and Blade's speed of 9, stays.
TEST_F(TemplateFixture, NestedTemplatesTakeOverridesAndKeepTheRest) {
    Write("Prefabs/Saw.json", R"({"name": "Saw", "components": [{"type": "Spinner", "fields": {"speed": 3, "label": "saw"}}],
                                 "children": [{"name": "Blade", "components": [{"type": "Spinner", "fields": {"speed": 9}}]}]})");
    Write("Room.json", R"({"name": "Room", "children": [
        {"template": "Prefabs/Saw", "name": "Left", "transform": {"position": [-5, 0]}},
        {"template": "Prefabs/Saw", "name": "Right", "layer": 11,
         "overrides": [{"component": "Spinner", "fields": {"speed": 4}},
                       {"path": "Blade", "component": "Spinner", "fields": {"label": "sharp"}}],
         "components": [{"type": "Marker"}]}]})");
    std::vector<TemplateError> errors;
    GameObject* room = Build("Room", errors);
    ASSERT_NE(room, nullptr);
    // The message is built only when the assertion fails, and then errors has a first element.
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    GameObject* left = room->FindChild("Left");
    GameObject* right = room->FindChild("Right");
    ASSERT_TRUE(left && right);
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, -5.0f);
    EXPECT_EQ(left->GetComponent<Spinner>()->speed, 3);
    EXPECT_EQ(right->GetComponent<Spinner>()->speed, 4);
    EXPECT_EQ(right->GetComponent<Spinner>()->label, "saw");
    EXPECT_EQ(right->layer(), 11);
    EXPECT_NE(right->GetComponent<Marker>(), nullptr);
    Spinner* blade = right->FindChild("Blade")->GetComponent<Spinner>();
    EXPECT_EQ(blade->speed, 9);
    EXPECT_EQ(blade->label, "sharp");
    // The overrides on Right must not leak into the shared template, so the Blade under Left still
    // has the default label.
    EXPECT_EQ(left->FindChild("Blade")->GetComponent<Spinner>()->label, "none");
}

TEST_F(TemplateFixture, SetterFieldsGoThroughTheSetter) {
    Write("G.json", R"({"name": "G", "components": [{"type": "Gauge", "fields": {"level": 3}}]})");
    std::vector<TemplateError> errors;
    GameObject* g = Build("G", errors);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->GetComponent<Gauge>()->level(), 1.0f);  // clamped by the setter
    EXPECT_EQ(g->GetComponent<Gauge>()->writes(), 1);

    Write("Bad.json", R"({"name": "Bad", "components": [{"type": "Gauge", "fields": {"level": "full"}}]})");
    EXPECT_EQ(Build("Bad", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The same vector served the first build too, so the newest error is read from its end.
    // Component fields are named by type and field, here "Gauge.level".
    EXPECT_EQ(errors.back().field, "Gauge.level");
}

TEST_F(TemplateFixture, ParsedTemplatesAreCached) {
    Write("One.json", R"({"name": "One"})");
    TemplateLoader loader(*resources, registry);
    auto first = loader.Load("One");
    auto second = loader.Load("One");
    ASSERT_TRUE(first && second);
    // Both loads hand out the same parsed object, not an equal copy, and the file is read once.
    EXPECT_EQ(first.value, second.value);
    EXPECT_EQ(resources->DiskReads(), 1u);
}

// One broken template and the error it must give. A file row left empty has null pointers and is
// skipped when the files are written. The object path and field must match exactly, while file and
// message need only occur in the reported text.
struct BrokenCase {
    const char* label;
    const char* files[2][2];  // {name, text}
    const char* load;
    const char* file;
    const char* objectPath;
    const char* field;
    const char* message;
};

// An object without a name is reported by its index, as in "T/#0". Mistakes in an override belong
// to the outer file and to the child that carries the override, not to the nested template. A
// wrong enum word gets an answer that includes an accepted one, here "Calm". The reference that
// leads nowhere is reported under "target" alone, without the component type in front.
const BrokenCase BROKEN[] = {
    {"BadJson", {{"T.json", R"({"name": "T", )"}, {}}, "T", "T.json", "", "", "line"},
    {"UnknownComponent",
     {{"T.json", R"({"name": "T", "children": [{"name": "C", "components": [{"type": "Nope"}]}]})"}, {}},
     "T", "T.json", "T/C", "components[0]", "unknown component type 'Nope'"},
    {"WrongFieldType",
     {{"T.json", R"({"name": "T", "components": [{"type": "Spinner", "fields": {"speed": "fast"}}]})"}, {}},
     "T", "T.json", "T", "Spinner.speed", "expected"},
    {"UnknownField",
     {{"T.json", R"({"name": "T", "components": [{"type": "Spinner", "fields": {"sped": 1}}]})"}, {}},
     "T", "T.json", "T", "Spinner.sped", "unknown field"},
    {"UnknownEnumName",
     {{"T.json", R"({"name": "T", "components": [{"type": "Spinner", "fields": {"mood": "Sad"}}]})"}, {}},
     "T", "T.json", "T", "Spinner.mood", "Calm"},
    {"DanglingReference",
     {{"T.json", R"({"name": "T", "components": [{"type": "Spinner", "fields": {"target": "Missing"}}]})"}, {}},
     "T", "T.json", "T", "target", "dangling reference 'Missing'"},
    {"NestsItself", {{"T.json", R"({"name": "T", "children": [{"template": "T"}]})"}, {}}, "T", "T.json", "T/#0", "template",
     "nests itself"},
    {"BadOverrideInNested",
     {{"Inner.json", R"({"name": "Inner", "components": [{"type": "Spinner"}]})"},
      {"T.json", R"({"name": "T", "children": [{"template": "Inner", "name": "I",
                     "overrides": [{"component": "Spinner", "fields": {"radius": true}}]}]})"}},
     "T", "T.json", "T/I", "Spinner.radius", "expected"},
    {"OverridePathNotText",
     {{"Inner.json", R"({"name": "Inner", "components": [{"type": "Spinner"}]})"},
      {"T.json", R"({"name": "T", "children": [{"template": "Inner", "name": "I",
                     "overrides": [{"path": 3, "component": "Spinner", "fields": {}}]}]})"}},
     "T", "T.json", "T/I", "overrides[0].path", "expected a string, got an integer"},
    {"OverrideIndexNotANumber",
     {{"Inner.json", R"({"name": "Inner", "components": [{"type": "Spinner"}]})"},
      {"T.json", R"({"name": "T", "children": [{"template": "Inner", "name": "I",
                     "overrides": [{"component": "Spinner", "index": "first", "fields": {}}]}]})"}},
     "T", "T.json", "T/I", "overrides[0].index", "expected an integer, got a string"},
    {"MissingNested", {{"T.json", R"({"name": "T", "children": [{"template": "Gone", "name": "G"}]})"}, {}}, "T",
     "T.json", "T/G", "template", "no template 'Gone': no such resource"},
    {"EscapingPath", {{"T.json", R"({"name": "T"})"}, {}}, "../T", "../T", "", "", "stay inside the assets folder"},
    {"LayerOutOfRange", {{"T.json", R"({"name": "T", "layer": 40})"}, {}}, "T", "T.json", "T", "layer", "between 0"},
};

TEST_F(TemplateFixture, BrokenTemplatesNameFileObjectAndFieldAndTheGameGoesOn) {
    for (const BrokenCase& c : BROKEN) {
        SCOPED_TRACE(c.label);
        // Nearly all cases reuse the name "T.json", so both the files and the cache must be
        // emptied between them. With a cache left over, a case could get the text or the parsed
        // template of the one before.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        resources->ClearCache();
        for (const auto& f : c.files)
            if (f[0]) Write(f[0], f[1]);
        std::vector<TemplateError> errors;
        Build(c.load, errors);
        ASSERT_FALSE(errors.empty());
        // Only the first error is checked, so it has to be the one that names the real cause.
        const TemplateError& e = errors.front();
        EXPECT_NE(e.file.find(c.file), std::string::npos) << e.ToString();
        EXPECT_EQ(e.objectPath, c.objectPath) << e.ToString();
        EXPECT_EQ(e.field, c.field) << e.ToString();
        EXPECT_NE(e.ToString().find(c.message), std::string::npos) << e.ToString();
    }
    // After all of that the runtime still runs frames.
    runtime.Frame(0.02f);
    // Only the tree whose one reference dangles was built; every other case built nothing.
    EXPECT_EQ(runtime.activeScene().roots().size(), 1u);
}

TEST_F(TemplateFixture, SceneManagerBuildsScenesFromTemplates) {
    Write("Scenes/Menu.json", R"({"name": "Canvas", "components": [{"type": "Spinner", "fields": {"speed": 5}}]})");
    // Makes the scene manager build a scene's root from the template path given at registration,
    // using this fixture's resources and registry.
    InstallTemplateBuilder(runtime.scenes(), *resources, registry);
    bool installed = false;
    runtime.scenes().Register({"Menu", "Scenes/Menu", [&](DiContainer& c) {
                                   installed = true;
                                   // Binds the trace in the scene's container only, not in the
                                   // project's. The "Canvas:Inject" line below can therefore
                                   // appear only if the installer ran before the injection and the
                                   // scene's container was the one used.
                                   c.BindInstance(std::shared_ptr<Trace>(&trace, [](Trace*) {}));
                               }});
    runtime.StartProject();
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Menu"));
    EXPECT_TRUE(installed);
    // The scene's own container injected the template's components.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"Canvas:Inject", "Canvas:Awake"}));
    EXPECT_EQ(runtime.activeScene().name(), "Menu");
}

}  // namespace
