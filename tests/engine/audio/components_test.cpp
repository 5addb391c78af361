#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_TRUE(source.isPlaying()) << "play on awake";
    EXPECT_TRUE(source.loop());
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    EXPECT_FLOAT_EQ(source.clipLength(), 1.0f);
}

}  // namespace
