#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/core/SettingsFile.h"
#include "game/mechanisms/MechanismSettings.h"

namespace game::testing {
namespace {

TEST(MechanismSettings, TheShippedRecordsReadWithoutErrorsAndEveryTimedElementCanBePassed) {
    SettingsFile file;
    ASSERT_TRUE(file.Load("GameSettingInstaller")) << file.ErrorText();
    MechanismSettings read;
    // Start from values no record holds, so every field must come from the file.
    read.spearsDown.timeDelay = -7;
    MechanismSettings::Read(file, read);
    EXPECT_TRUE(file.ok()) << file.ErrorText();
    EXPECT_GE(read.spearsDown.timeDelay, 0);
    // A ball rolling at its top speed (7 units a second) under a falling block is past before the
    // block comes down: the delay plus a fall from 4 units carries it further than the block is wide.
    const float fall = std::sqrt(2 * 4 / (9.81f * read.spearsDown.speed));
    EXPECT_GT(7 * (read.spearsDown.timeDelay + fall), 2.0f);
    EXPECT_GT(read.spearsDown.radiusWarning, read.spearsDown.radiusDown) << "the sign shows before the fall";
    // Jaws and columns run at the button's value: slow enough to see, fast enough to wait for.
    EXPECT_GE(read.ressort.speedPressHorizontal, 0.5f);
    EXPECT_LE(read.ressort.speedPressHorizontal, 2.0f);
    EXPECT_GT(read.cutScene.timeDelay, 0.5f) << "the view lingers long enough to see the mechanism move";
}

TEST(MechanismSettings, ASpeedOfZeroOrLessIsAnErrorNamingTheField) {
    struct Row {
        const char* record;
        const char* field;
    };
    const Row rows[] = {{"barSawVerticalAuto", "speedMove"},
                        {"pressMachine", "speedMove"},
                        {"switchSetting", "speedBarSawVertical"},
                        {"ressort", "speedColumnVertical"},
                        {"sawRotate", "speedMove"},
                        {"spearsDown", "speed"}};
    SettingsFile shipped;
    ASSERT_TRUE(shipped.Load("GameSettingInstaller"));
    for (const Row& row : rows) {
        nlohmann::json doc = shipped.root();
        doc["elementSetting"][row.record][row.field] = 0;
        SettingsFile file;
        file.Use("game.json", doc);
        MechanismSettings read;
        const MechanismSettings defaults;
        MechanismSettings::Read(file, read);
        const std::string expected = std::string("game.json: field 'elementSetting.") + row.record + "." +
                                     row.field + "': must be above 0";
        EXPECT_NE(file.ErrorText().find(expected), std::string::npos) << file.ErrorText();
    }
    nlohmann::json doc = shipped.root();
    doc["elementSetting"]["pressMachine"]["speedMove"] = -2;
    SettingsFile file;
    file.Use("game.json", doc);
    MechanismSettings read;
    MechanismSettings::Read(file, read);
    EXPECT_FLOAT_EQ(read.pressMachine.speedMove, MechanismSettings{}.pressMachine.speedMove)
        << "a bad record keeps its defaults";
}

// The switches' and saws' sounds: clicks short and ending in silence, motor loops joining end to
// start without a jump (a loop that clicks at its seam buzzes for as long as the saw is on screen).
TEST(MechanismSounds, ClicksAreShortAndLoopsAreSeamless) {
    struct Row {
        const char* clip;
        bool loop;
    };
    for (const Row row :
         {Row{"CanGat", false}, Row{"CongTacAn", false}, Row{"SawMove", true}, Row{"XeLenXuong", true}}) {
        std::string error;
        auto clip =
            engine::AudioClip::Load(engine::Resources::Default(), std::string("audio/") + row.clip, error);
        ASSERT_TRUE(clip) << row.clip << ": " << error;
        auto samples = clip->Samples();
        ASSERT_TRUE(samples && samples->size() > 100) << row.clip;
        const std::vector<float>& s = *samples;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << row.clip << " is audible";
        EXPECT_LE(peak, 1.0f) << row.clip << " does not clip";
        if (!row.loop) {
            EXPECT_LT(clip->length(), 0.3f) << row.clip << " is a click, not a tune";
            EXPECT_LT(std::fabs(s.back()), 0.02f) << row.clip << " ends in silence";
            continue;
        }
        EXPECT_GE(clip->length(), 0.5f) << row.clip;
        // Every tone, and every wobble of a tone, fits a whole number of times into the loop: played
        // again from the start it goes on where it left off.
        auto description = engine::Resources::Default().LoadJson(std::string("audio/") + row.clip);
        ASSERT_TRUE(description) << row.clip;
        int tones = 0;
        for (const auto& part : (*description)["parts"]) {
            if (part.value("type", "") != "tone") continue;
            ++tones;
            const float length = part.value("duration", 0.0f);
            EXPECT_NEAR(length, clip->length(), 1e-3f) << row.clip << ": a tone as long as the loop";
            const float cycles = part.value("frequency", 0.0f) * length;
            EXPECT_NEAR(cycles, std::round(cycles), 1e-3f) << row.clip << ": whole waves";
            if (part.contains("vibrato")) {
                const float wobbles = part["vibrato"].value("rate", 0.0f) * length;
                EXPECT_NEAR(wobbles, std::round(wobbles), 1e-3f) << row.clip << ": whole wobbles";
            }
        }
        EXPECT_GT(tones, 0) << row.clip;
    }
}

}  // namespace
}  // namespace game::testing
