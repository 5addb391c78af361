/*
 * Describes to the component registry how an AudioSource is filled from JSON. Clip, volume and
 * loop go through setters, because those also stop or update a running voice; playOnAwake is a
 * plain field. A setter that returns false leaves the source unchanged and gives the reason in
 * `error`.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Resources.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry, Resources& resources) {
    // The clip setter keeps a reference to `resources`, which must therefore live as long as the
    // registration is used.
    registry.Register<AudioSource>("AudioSource")
        .Custom("clip",
                [&resources](AudioSource& source, const nlohmann::json& value, std::string& error) {
                    // An explicit null takes the clip away and is not an error.
                    if (value.is_null()) {
                        source.SetClip(nullptr);
                        return true;
                    }
                    if (!value.is_string()) {
                        error = "expected the path of a sound description";
                        return false;
                    }
                    auto clip = AudioClip::Load(resources, value.get<std::string>(), error);
                    if (!clip) return false;
                    source.SetClip(std::move(clip));
                    return true;
                })
        .Custom("volume",
                [](AudioSource& source, const nlohmann::json& value, std::string& error) {
                    float volume = 1;
                    if (!ReadValue(value, volume, error)) return false;
                    // SetVolume would quietly clamp 1.5 to 1, so the range is checked here to
                    // report it. Written as a negation, the test also refuses NaN.
                    if (!(volume >= 0 && volume <= 1)) {
                        error = "must be from 0 to 1, got " + value.dump();
                        return false;
                    }
                    source.SetVolume(volume);
                    return true;
                })
        .Custom("loop",
                [](AudioSource& source, const nlohmann::json& value, std::string& error) {
                    bool loop = false;
                    if (!ReadValue(value, loop, error)) return false;
                    source.SetLoop(loop);
                    return true;
                })
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
