/*
 * Checks how the profileSetting object of the system settings is read and what the game does with
 * it. The table test hands JSON straight to the installer's reader. The GameStart tests run the
 * real executable as a child process over a copy of the assets with the setting replaced, and
 * judge it by its exit code, its stderr lines and the store file it leaves. They rely on a POSIX
 * shell and on /proc, so they are bound to Linux.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Crypto.h"
#include "game/core/ProfileSetting.h"
#include "game/core/SettingsFile.h"
#include "game/scenes/SettingsInstallers.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(ProfileSettingOverrides, EachFieldGivenOverridesItsDefaultAndAnUnusableOneIsAnError) {
    const ProfileSetting defaults;
    struct Row {
        const char* profileSetting;
        const char* error;  // empty when the setting is usable
        std::string passPhrase;
        std::string testModeCode;
    };
    const std::vector<Row> rows = {
        {"{}", "", defaults.passPhrase, defaults.testModeCode},
        {R"({"passPhrase":"abcdefghi"})", "", "abcdefghi", defaults.testModeCode},
        {R"({"testModeCode":"11112222333344"})", "", defaults.passPhrase, "11112222333344"},
        {R"({"passPhrase":"short"})", "field 'profileSetting.passPhrase': must be 9", "", ""},
        {R"({"passPhrase":"abcdefg\u00e9"})", "field 'profileSetting.passPhrase': must be 9", "", ""},
        {R"({"passPhrase":9})", "field 'profileSetting.passPhrase': expected", "", ""},
        {R"({"passPhrase":"abcdefghi","testModeCode":"123"})",
         "field 'profileSetting.testModeCode': must be 14", "", ""},
        {R"({"passphrase":"abcdefghi"})",
         "field 'profileSetting.passphrase': is not a field of profileSetting", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.profileSetting);
        SettingsFile file;
        // The name given here is what error messages must begin with, as checked below.
        file.Use("test.json", {{"profileSetting", nlohmann::json::parse(row.profileSetting)}});
        ProfileSetting profile;
        const bool usable = SystemSettingInstaller::ReadProfile(file, profile);
        if (*row.error == '\0') {
            EXPECT_TRUE(usable) << file.ErrorText();
            EXPECT_EQ(profile.passPhrase, row.passPhrase);
            EXPECT_EQ(profile.testModeCode, row.testModeCode);
        } else {
            EXPECT_FALSE(usable);
            EXPECT_NE(file.ErrorText().find(std::string("test.json: ") + row.error), std::string::npos)
                << file.ErrorText();
            // Holds also for the row whose pass phrase is good and whose code is bad: one unusable
            // field keeps the other from being applied.
            EXPECT_EQ(profile.passPhrase, defaults.passPhrase) << "left untouched";
        }
    }
}

// The game itself, started over the shipped assets except for the profileSetting of the system
// settings, with a data folder of its own.
class GameStart : public ::testing::Test {
protected:
    // Process id and test name keep tests that run side by side apart. The folder is removed first
    // in case an earlier process with the same id left one behind.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rollick-start-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        const fs::path shipped = engine::Resources::DefaultRoot();
        // A copy: the game reads nothing that lies outside its assets folder, links included.
        fs::create_directories(dir_);
        fs::copy(shipped, Assets(), fs::copy_options::recursive);
        std::ifstream in(shipped / "settings" / "SystemSettingInstaller.json");
        system_ = nlohmann::json::parse(in);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Assets() const { return dir_ / "assets"; }
    fs::path Data() const { return dir_ / "data"; }

    // Runs 120 headless frames; returns the exit code and fills `errors` with what went to stderr.
    int Run(const nlohmann::json& profileSetting, std::vector<std::string>& errors) {
        // Works on a copy of the shipped settings, and replaces the whole profileSetting object,
        // so fields not given fall back to the defaults in the code.
        nlohmann::json settings = system_;
        settings["profileSetting"] = profileSetting;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the game starts.
        std::ofstream(Assets() / "settings" / "SystemSettingInstaller.json") << settings.dump(2);
        // The link leads to the running test binary, and the game is expected in the same folder.
        const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "rollick";
        EXPECT_TRUE(fs::exists(game)) << game << " is built with the tests";
        const fs::path err = dir_ / "stderr.txt";
        // The variable is set for the child alone. Stdout is dropped and stderr goes to a file, to
        // be read back line by line.
        const std::string command = "ROLLICK_ASSETS_DIR='" + Assets().string() + "' '" + game.string() +
                                    "' --headless --frames 120 --data-dir '" + Data().string() +
                                    "' >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream lines(err);
        errors.clear();
        for (std::string line; std::getline(lines, line);) errors.push_back(line);
        // The status packs more than the exit code. A game ended by a signal gives -1, so a crash
        // cannot pass for exit code 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    nlohmann::json system_;
};

TEST_F(GameStart, AnUnusablePassPhraseStopsTheGameBeforeItWritesAnything) {
    std::vector<std::string> errors;
    EXPECT_NE(Run({{"passPhrase", "short"}}, errors), 0);
    ASSERT_EQ(errors.size(), 1u) << "one line";
    EXPECT_NE(errors[0].find("SystemSettingInstaller.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'profileSetting.passPhrase'"), std::string::npos) << errors[0];
    // SetUp does not make the data folder, so a store file can be here only if the game wrote one.
    EXPECT_FALSE(fs::exists(Data() / engine::KeyValueStore::FILE_NAME))
        << "nothing written under the default key";
}

TEST_F(GameStart, AUsableOverrideIsTheKeyThePlayersDataIsWrittenUnder) {
    std::vector<std::string> errors;
    ASSERT_EQ(Run({{"passPhrase", "abcdefghi"}}, errors), 0) << (errors.empty() ? "" : errors[0]);
    engine::KeyValueStore written(Data() / engine::KeyValueStore::FILE_NAME);
    // Without this, an empty store would let the loop below pass with nothing checked.
    ASSERT_GT(written.Size(), 0u) << "the run stores something";
    const auto key = Crypto::DeriveKey("abcdefghi");
    const auto defaultKey = Crypto::DeriveKey(ProfileSetting{}.passPhrase);
    for (const auto& [name, value] : written.Entries()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Crypto::DecryptWithKey(value, key).has_value());
        // The wrong key may give no value or some other text, and comparing the two results covers
        // both.
        EXPECT_NE(Crypto::DecryptWithKey(value, key), Crypto::DecryptWithKey(value, defaultKey));
    }
}

}  // namespace
}  // namespace game
