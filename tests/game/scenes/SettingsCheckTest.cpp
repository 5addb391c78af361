/*
 * Checks that the start-up test of the two settings files accepts the shipped files and refuses
 * damaged ones with a readable message. Every case works on a copy of the assets in a temporary
 * folder, to which the shared default resources point until the case ends. The table test reads
 * one file, damages its text, writes it back, then runs CheckSettingsFiles and the matching
 * installer. It restores the text before the next row, so each row sees a single fault.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "game/scenes/SettingsInstallers.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The shipped assets copied aside, so each case can damage one settings file; the game's resources
// point at the copy while a case runs.
class SettingsCheck : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart;
    // remove_all clears what an earlier process with the same id left.
    void SetUp() override {
        shipped_ = engine::Resources::DefaultRoot();
        dir_ = fs::temp_directory_path() / ("rollick-settings-check-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(shipped_, dir_ / "assets", fs::copy_options::recursive);
        engine::Resources::Default().SetRoot(dir_ / "assets");
    }
    void TearDown() override {
        // The shared resources leave the copy before it is deleted, so they do not go on pointing
        // at a folder that is gone.
        engine::Resources::Default().SetRoot(shipped_);
        fs::remove_all(dir_);
    }

    // Adds the folder and the extension, so the installers' FILE constants are bare names.
    fs::path Settings(const char* name) const { return dir_ / "assets" / "settings" / (std::string(name) + ".json"); }
    std::string Read(const char* name) const {
        std::ifstream in(Settings(name));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const char* name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the cache is cleared.
        std::ofstream(Settings(name)) << text;
        engine::Resources::Default().ClearCache();
    }

    fs::path shipped_, dir_;
};

TEST_F(SettingsCheck, TheShippedSettingsPass) {
    std::string error;
    EXPECT_TRUE(CheckSettingsFiles(error)) << error;
    EXPECT_EQ(error, "");
}

// A settings file that cannot be used stops the start: every case is refused with a line naming the
// file and what is wrong, where the installers alone would log it and go on with defaults under which
// no level can be won.
TEST_F(SettingsCheck, ADamagedSettingsFileIsRefusedNamingFileAndField) {
    // The expected text is only a part of the whole message, so a row can leave the wording after
    // the field name open.
    struct Row {
        const char* name;
        const char* file;
        std::function<std::string(std::string)> damage;
        const char* expected;
    };
    // Turns a change to parsed JSON into a function from text to text. The result is still valid
    // JSON, so these rows get past the parser and fail on a field. The change is captured by copy
    // because the returned function outlives the parameter.
    auto edit = [](std::function<void(nlohmann::json&)> change) {
        return [change](std::string text) {
            nlohmann::json json = nlohmann::json::parse(text);
            change(json);
            return json.dump(1);
        };
    };
    const std::vector<Row> rows = {
        {"truncated system settings", SystemSettingInstaller::FILE,
         [](std::string text) { return text.substr(0, text.size() / 2); },
         "settings/SystemSettingInstaller.json: invalid JSON at line"},
        {"truncated gameplay settings", GameSettingInstaller::FILE,
         [](std::string text) { return text.substr(0, text.size() / 3); },
         "settings/GameSettingInstaller.json: invalid JSON at line"},
        {"an empty level catalogue", SystemSettingInstaller::FILE,
         edit([](nlohmann::json& j) { j["levelConfig"]["levels"] = nlohmann::json::array(); }),
         "settings/SystemSettingInstaller.json: field 'levelConfig.levels': "},
        {"a ball speed that is text", GameSettingInstaller::FILE,
         edit([](nlohmann::json& j) { j["ballSetting"]["movementSetting"]["moveSpeed"] = "fast"; }),
         "settings/GameSettingInstaller.json: field 'ballSetting.movementSetting.moveSpeed': expected a number, "
         "got a string"},
        {"a missing camera setting", GameSettingInstaller::FILE,
         edit([](nlohmann::json& j) { j.erase("cameraSetting"); }),
         "settings/GameSettingInstaller.json: field 'cameraSetting' is missing"},
        {"a sound that does not load", SystemSettingInstaller::FILE,
         edit([](nlohmann::json& j) { j["soundSetting"]["soundClip"]["Click"] = "NoSuchSound"; }),
         "settings/SystemSettingInstaller.json: field 'soundSetting.soundClip.Click': "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string original = Read(row.file);
        Write(row.file, row.damage(original));
        std::string error;
        EXPECT_FALSE(CheckSettingsFiles(error));
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
        // The JSON library puts this marker in its own exception texts; the message shown must be
        // worded for a reader, without it.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
        engine::DiContainer container;
        // One side is made a std::string so that the characters are compared, not two pointers.
        const bool installed = row.file == std::string(SystemSettingInstaller::FILE)
                                   ? SystemSettingInstaller::InstallBindings(container)
                                   : GameSettingInstaller::InstallBindings(container);
        EXPECT_FALSE(installed) << "the installer reports the failure too";
        Write(row.file, original);
    }
    std::string error;
    EXPECT_TRUE(CheckSettingsFiles(error)) << "mended, the files pass again: " << error;
}

}  // namespace
}  // namespace game
