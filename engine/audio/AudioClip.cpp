/*
 * Wraps a sound description as a clip whose length is worked out at once and whose samples are
 * rendered on demand. Load reads the JSON, reuses a clip stored for the same resolved path, or
 * builds one with FromJson and stores it. Sharing the clip also shares its rendered samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromJson(std::string name, const nlohmann::json& description,
                                                     std::string& error) {
    // Everything after this relies on a valid description, since ClipSynth gives length 0 and no
    // samples for a bad one.
    if (!ClipSynth::Validate(description, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->description_ = description;
    // Rounded to whole samples, as the rendered clip will be.
    double samples = std::llround(ClipSynth::Length(description) * ClipSynth::SAMPLE_RATE);
    clip->length_ = static_cast<float>(samples / ClipSynth::SAMPLE_RATE);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(Resources& resources, std::string_view path,
                                                 std::string& error) {
    auto json = resources.LoadJson(path);
    if (!json) {
        error = json.Error();
        return nullptr;
    }
    if (auto cached = resources.FindDerived(json.resolved, "AudioClip"))
        return std::static_pointer_cast<const AudioClip>(cached);
    std::string name(path);
    // The clip is named after the last part of the path: "audio/Click" becomes "Click".
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto clip = FromJson(name, *json, error);
    if (!clip) {
        error = json.file + ": " + error;
        return nullptr;
    }
    resources.StoreDerived(json.resolved, "AudioClip", clip);
    return clip;
}

int AudioClip::sampleRate() const {
    return ClipSynth::SAMPLE_RATE;
}

std::shared_ptr<const std::vector<float>> AudioClip::Samples() const {
    // Threads that ask at the same moment wait for one rendering; later calls return the same
    // buffer.
    std::call_once(once_, [this] {
        samples_ = std::make_shared<const std::vector<float>>(ClipSynth::Render(description_));
    });
    return samples_;
}

bool AudioClip::rendered() const {
    return samples_ != nullptr;
}

}  // namespace engine
