#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Turns a small sound description into samples. Descriptions (assets/audio/*.json):
//   {"type": "tone", "wave": "sine|square|pulse|triangle|saw|noise", "frequency": 440, "to": 880,
//    "duration": 0.2, "volume": 0.5, "envelope": {"attack", "decay", "sustain", "release"},
//    "vibrato": {"rate": 6, "depth": 0.02}}
//   {"type": "noise", "duration", "volume", "cutoff": 4000, "cutoffTo": 300, "envelope", "seed"}
//   {"type": "mix", "parts": [{...description..., "offset": 0.1}, ...]}
//   {"type": "sequence", "tempo": 120, "tracks": [{"wave", "volume", "envelope", "gate": 0.9,
//    "notes": "C4:1 E4:0.5 R:0.5 G4:2"}]}   (durations in beats; R is a rest; a noise track plays hits)
// Lengths are known without rendering, so a silent back end keeps the same timing.
class ClipSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Checks the description; false with a reason when it cannot be played.
    static bool Validate(const nlohmann::json& description, std::string& error);
    static double Length(const nlohmann::json& description);
    // Mono samples at SAMPLE_RATE, Length() seconds long.
    static std::vector<float> Render(const nlohmann::json& description);
};

}  // namespace engine
