/*
 * Pins the refusal of wrong sound descriptions, message by message. Each row is written to a
 * temporary asset and loaded as a clip, which must give null and the expected text. The same JSON
 * is then handed straight to ClipSynth::Render, which must return no samples. The rows cover wrong
 * types, ranges, note texts and nesting, and also limits on total length and total work that no
 * single field breaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "support/TempAssets.h"

namespace engine {
namespace {

// Wraps a tone in the given number of mixes, each holding the previous text as its only part.
// Depth 0 is the bare tone.
std::string NestedMixes(int depth) {
    std::string text = R"({"type": "tone"})";
    for (int i = 0; i < depth; ++i) text = R"({"type": "mix", "parts": [)" + text + "]}";
    return text;
}

// Every value is checked before anything is rendered: a wrong one is refused with the file, the part
// of the description and the field, and rendering never meets it.
TEST(SoundDescriptionFile, AWrongValueNamesFilePartAndField) {
    struct Row {
        // A std::string, unlike the message, because some rows are put together at run time.
        std::string json;
        const char* error;
    };
    // Limits worth tracing: nine nested mixes put the ninth below eight steps of parts[0], which
    // is where the message points. At tempo 1 a beat lasts 60 s, so a note of 20 beats takes 1200
    // s and passes the 600 s limit, though tempo and note are each accepted. That error names no
    // field, since it concerns the whole description.
    const std::vector<Row> rows = {
        {R"([])", "audio/T.json: a sound description must be an object, got an array"},
        {R"({"type": 3})", "audio/T.json: field 'type': expected a string, got an integer"},
        {R"({"type": "tone", "frequency": "high"})", "audio/T.json: field 'frequency': expected a number, got a string"},
        {R"({"type": "tone", "wave": "kazoo"})", "audio/T.json: field 'wave': unknown wave 'kazoo'"},
        {R"({"type": "tone", "duration": 1e9})", "audio/T.json: field 'duration': must be from 0 to 600, got 1e+09"},
        {R"({"type": "tone", "duration": 0})", "audio/T.json: field 'duration': tone needs a positive duration"},
        {R"({"type": "tone", "volume": -1})", "audio/T.json: field 'volume': must be from 0 to 1, got -1"},
        {R"({"type": "tone", "envelope": {"attack": "x"}})",
         "audio/T.json: envelope: field 'attack': expected a number, got a string"},
        {R"({"type": "tone", "vibrato": []})", "audio/T.json: field 'vibrato': expected an object, got an array"},
        {R"({"type": "tone", "seed": -3})", "audio/T.json: field 'seed': value -3 out of range"},
        {R"({"type": "noise", "cutoff": 2000, "cutoffTo": 0})",
         "audio/T.json: field 'cutoffTo': must be from 1 to 22050, got 0"},
        {R"({"type": "mix", "parts": {}})", "audio/T.json: field 'parts': expected an array, got an object"},
        {R"({"type": "mix"})", "audio/T.json: field 'parts': is missing"},
        {R"({"type": "mix", "parts": [{"type": "tone", "offset": "late"}]})",
         "audio/T.json: parts[0]: field 'offset': expected a number, got a string"},
        {R"({"type": "mix", "parts": [{"type": "noise", "volume": true}]})",
         "audio/T.json: parts[0]: field 'volume': expected a number, got a boolean"},
        {NestedMixes(9), "audio/T.json: parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0].parts[0]: "
                         "field 'parts': mixes nested more than 8 deep"},
        {R"({"type": "sequence", "tempo": "fast", "tracks": []})",
         "audio/T.json: field 'tempo': expected a number, got a string"},
        {R"({"type": "sequence", "tracks": [{"notes": 5}]})",
         "audio/T.json: tracks[0]: field 'notes': expected a string, got an integer"},
        {R"({"type": "sequence", "tracks": [{"notes": "C4:nan"}]})",
         "audio/T.json: tracks[0]: field 'notes': bad note length in 'C4:nan'"},
        {R"({"type": "sequence", "tracks": [{"notes": "C4:inf"}]})",
         "audio/T.json: tracks[0]: field 'notes': bad note length in 'C4:inf'"},
        {R"({"type": "sequence", "tracks": [{"notes": "C99:1"}]})", "audio/T.json: tracks[0]: field 'notes': bad note 'C99:1'"},
        {R"({"type": "sequence", "tracks": [{"gate": 2, "notes": "C4"}]})",
         "audio/T.json: tracks[0]: field 'gate': must be from 0 to 1, got 2"},
        {R"({"type": "sequence", "tempo": 1, "tracks": [{"notes": "C4:20"}]})", "audio/T.json: lasts more than 600 seconds"},
        {R"({"type": "mix", "parts": [)" + [] {
             std::string parts;
             // Each noise has an allowed duration, and as all of them start together the mix lasts
             // only 600 s. What is too much is the sum, 70 * 600 = 42000 s of sound to render. The
             // comma goes before every part but the first.
             for (int i = 0; i < 70; ++i) parts += std::string(i ? "," : "") + R"({"type": "noise", "duration": 600})";
             return parts;
         }() + "]}",
         "audio/T.json: too many overlapping sounds to render"},
    };
    testing_support::TempAssets assets;
    for (const Row& row : rows) {
        // Cut to 80 characters because the row with 70 parts would flood the failure output.
        SCOPED_TRACE(row.json.substr(0, 80));
        assets.Write("audio/T.json", row.json);
        std::string error;
        EXPECT_EQ(AudioClip::Load(assets.resources(), "audio/T", error), nullptr);
        // Ends the test if the file name is absent, since the substr below would throw on npos.
        ASSERT_NE(error.find("audio/T.json"), std::string::npos) << error;
        EXPECT_EQ(error.substr(error.find("audio/T.json")), row.error);
        // What the game would render from it, had it been let through.
        EXPECT_TRUE(ClipSynth::Render(nlohmann::json::parse(row.json)).empty());
    }
}

}  // namespace
}  // namespace engine
