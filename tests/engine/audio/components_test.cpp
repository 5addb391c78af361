/*
 * Checks how audio and animation components take field values through the registry. The first test
 * follows the full path of a template: create the component, compile and apply each field, attach
 * it to an object under construction, then finish the construction. The second feeds wrong values
 * through the same two steps and checks the reason given. A value can be refused at either step,
 * when the field is compiled or when it is applied to the component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

TEST(AudioComponents, TemplatesGiveSourcesTheirClips) {
    Resources resources;
    ComponentRegistry registry;
    RegisterAudioComponents(registry, resources);
    AudioSystem audio;
    Runtime runtime;
    runtime.AddSystem(audio);
    // The object stays unfinished while its component is set up, so play on awake finds the clip,
    // loop and volume already in place.
    auto& object = runtime.CreateUnderConstruction("SoundController");
    auto type = registry.Find("AudioSource");
    auto component = type->Create();
    std::vector<PendingRef> refs;
    FieldContext context{&object, &refs};
    std::vector<FieldError> errors;
    nlohmann::json fields = {
        {"clip", "audio/SawMove"}, {"loop", true}, {"volume", 0.5}, {"playOnAwake", true}};
    for (auto& [name, value] : fields.items()) {
        FieldApplier<Component> apply;
        ASSERT_TRUE(type->CompileField(name, value, apply, errors));
        FieldError error;
        ASSERT_TRUE(apply(*component, context, error)) << error.message;
    }
    auto& source = static_cast<AudioSource&>(object.AddComponent(std::move(component), "AudioSource"));
    runtime.FinishConstruction(object, nullptr);
    // Neither Play nor a frame has been called, so finishing the construction is what started the
    // sound.
    EXPECT_TRUE(source.isPlaying()) << "play on awake";
    EXPECT_TRUE(source.loop());
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    // This is the length of the SawMove asset itself, so a change to that sound needs a new number
    // here.
    EXPECT_FLOAT_EQ(source.clipLength(), 1.0f);
}

// Custom fields read their values with the same strict readers as plain fields: a wrong one is refused
// with a reason and never reaches the component.
TEST(AudioComponents, CustomFieldsRefuseWrongValuesWithAReason) {
    Resources resources;
    ComponentRegistry registry;
    RegisterAudioComponents(registry, resources);
    RegisterAnimationComponents(registry, resources);
    Runtime runtime;
    struct Row {
        const char* type;
        const char* field;
        nlohmann::json value;
        const char* error;
    };
    // 1e300 is a valid JSON number but too large for a float, so it is refused as out of range
    // before the 0 to 1 limit is considered. A volume of 2 fits the type and fails only that
    // limit.
    const std::vector<Row> rows = {
        {"AudioSource", "volume", "loud", "expected a number, got a string"},
        {"AudioSource", "volume", 2, "must be from 0 to 1, got 2"},
        {"AudioSource", "volume", 1e300, "value 1e+300 out of range"},
        {"AudioSource", "loop", 1, "expected true or false, got an integer"},
        {"AudioSource", "clip", 3, "expected the path of a sound description"},
        {"Animator", "speed", 1e300, "value 1e+300 out of range"},
        {"Animator", "speed", "fast", "expected a number, got a string"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + "." + row.field + " = " + row.value.dump());
        auto& object = runtime.CreateObject("Holder");
        auto type = registry.Find(row.type);
        auto component = type->Create();
        std::vector<PendingRef> refs;
        FieldContext context{&object, &refs};
        std::vector<FieldError> errors;
        FieldApplier<Component> apply;
        FieldError error;
        const bool compiled = type->CompileField(row.field, row.value, apply, errors);
        // apply is filled in only by a successful compile, so the && keeps an empty one from being
        // called.
        const bool applied = compiled && apply(*component, context, error);
        EXPECT_FALSE(applied);
        // A compile failure leaves its reason in errors, an apply failure in error. Reading the
        // wrong one would give an empty message or call front() on an empty vector.
        EXPECT_EQ(compiled ? error.message : errors.front().message, row.error);
        runtime.Destroy(object);
    }
}

}  // namespace
