#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

// A sound made from a description (see ClipSynth). Its length is known at once; the samples are
// rendered the first time something really plays it, so headless runs never render.
class AudioClip {
public:
    // Null with a reason when the description is not playable.
    static std::shared_ptr<const AudioClip> FromJson(std::string name, const nlohmann::json& description,
                                                     std::string& error);
    // Loads and caches "audio/Click" (assets/audio/Click.json).
    static std::shared_ptr<const AudioClip> Load(Resources& resources, std::string_view path,
                                                 std::string& error);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int sampleRate() const;
    // Mono samples; rendered on the first call.
    std::shared_ptr<const std::vector<float>> Samples() const;
    bool rendered() const;

private:
    std::string name_;
    nlohmann::json description_;
    float length_ = 0;
    mutable std::once_flag once_;
    mutable std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
