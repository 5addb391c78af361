/*
 * Checks that text field values alone can set up an Animator and a SkeletonGraphic. TempAssets
 * writes a figure and a controller to disk, and the registry gets its animation types bound to a
 * Resources rooted there. Build creates each component and applies its fields before attaching it
 * to the object. The test then runs one frame to see that the loaded data drives both components,
 * and ends with a controller path that has no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct TempAssets {
    std::filesystem::path root;
    TempAssets() {
        // The object's own address goes into the folder name, so two instances alive at once in
        // this process get separate folders.
        root = std::filesystem::temp_directory_path() /
               ("rollick_anim_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root / "Figures");
        std::filesystem::create_directories(root / "Anim");
        std::ofstream(root / "Figures/ball.json")
            << R"({"name": "ball", "skins": ["a_1", "a_3"], "animations": {"Stand_still": 2, "Laugh": 1}})";
        std::ofstream(root / "Anim/Gate.json") << R"({"name": "Gate",
            "parameters": [{"name": "IsOpen", "type": "bool"}],
            "states": [{"name": "Closed"}, {"name": "Open", "clip": {"length": 0.5}}],
            "defaultState": "Closed",
            "anyState": [{"to": "Open", "conditions": [{"parameter": "IsOpen"}]}]})";
    }
    ~TempAssets() { std::filesystem::remove_all(root); }
};

// Builds a component the way a template does: make it by type name, then apply each field.
Component& Build(ComponentRegistry& registry, GameObject& object, const std::string& type,
                 const nlohmann::json& fields, std::vector<FieldError>& errors) {
    auto t = registry.Find(type);
    auto component = t->Create();
    std::vector<PendingRef> refs;
    FieldContext context{&object, &refs};
    for (auto& [name, value] : fields.items()) {
        FieldApplier<Component> apply;
        // A field that fails to compile has already put its reason in errors. It is skipped, the
        // other fields still apply, and the component is attached even when some were refused.
        if (!t->CompileField(name, value, apply, errors)) continue;
        FieldError error;
        if (!apply(*component, context, error)) errors.push_back(error);
    }
    return object.AddComponent(std::move(component), type);
}

TEST(AnimationComponents, TemplatesSetUpAnimatorsAndFiguresWhateverTheFieldOrder) {
    TempAssets assets;
    Resources resources(assets.root);
    ComponentRegistry registry;
    RegisterAnimationComponents(registry, resources);
    AnimationSystem animation;
    Runtime runtime;
    runtime.AddSystem(animation);
    std::vector<FieldError> errors;

    auto& gate = runtime.CreateObject("Gate");
    auto& animator = static_cast<Animator&>(Build(
        registry, gate, "Animator", {{"controller", "Anim/Gate"}, {"updateMode", "unscaledTime"}}, errors));
    auto& ball = runtime.CreateObject("Ball");
    // Keys come in alphabetical order: "animation" and "loop" around "data", "skin" after it.
    auto& figure = static_cast<SkeletonGraphic&>(
        Build(registry, ball, "SkeletonGraphic",
              {{"data", "Figures/ball"}, {"skin", "a_3"}, {"animation", "Laugh"}, {"loop", false}}, errors));
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // vector.
    ASSERT_TRUE(errors.empty()) << errors.front().field << ": " << errors.front().message;

    EXPECT_EQ(animator.updateMode(), AnimatorUpdateMode::UnscaledTime);
    animator.SetBool("IsOpen", true);
    runtime.Frame(0.1f);
    // Closed has no transition of its own. The any-state rule sees IsOpen and moves to Open within
    // the single 0.1 s frame.
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    EXPECT_EQ(figure.skin(), "a_3");
    EXPECT_EQ(figure.Pose().animation, "Laugh");
    EXPECT_FALSE(figure.Pose().loop);

    Build(registry, gate, "Animator", {{"controller", "Anim/Missing"}}, errors);
    // errors was empty after the first two builds, so this one entry belongs to the missing
    // controller alone.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "controller");
    EXPECT_NE(errors[0].message.find("Anim/Missing"), std::string::npos);
}

}  // namespace
