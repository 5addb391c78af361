#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Screenshot.h"
#include "engine/store/KeyValueStore.h"

namespace {

// The game binary as a player runs it, in a folder of its own for each test.
class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("rollick-cli-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the game with `arguments`; returns its exit code and keeps what it wrote to stderr.
    int Run(const std::string& arguments) { return RunWith("", arguments); }
    // The same, with `environment` ("NAME='value' ...") set for the game.
    int RunWith(const std::string& environment, const std::string& arguments) {
        const std::string err = (folder / "stderr.txt").string();
        const std::string out = (folder / "stdout.txt").string();
        const std::string command = environment + " timeout 120 '" + ROLLICK_EXECUTABLE + "' " + arguments +
                                    " --data-dir '" + (folder / "data").string() + "' >'" + out + "' 2>'" + err +
                                    "'";
        const int status = std::system(command.c_str());
        errors = ReadAll(err);
        output = ReadAll(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string ReadAll(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::string errors;
    std::string output;
};

TEST_F(CommandLineTest, ALevelWithoutAMapIsRefusedInOneLineWithItsOwnExitCode) {
    // The last level of the campaign is the last to get its map.
    EXPECT_EQ(Run("--headless --level 160 --bot"), 3);
    EXPECT_EQ(errors, "rollick: level 160 has no map yet\n") << "one line, and no empty level built";
    EXPECT_EQ(Run("--headless --level 160 --frames 5"), 3);
    EXPECT_EQ(errors, "rollick: level 160 has no map yet\n");
    // A level with a map is played as before: the bot wins it.
    EXPECT_EQ(Run("--headless --level 1 --bot"), 0) << errors;
}

TEST_F(CommandLineTest, AScreenshotAskedForPastTheLevelsEndShowsTheLevelAsItEnded) {
    const std::string shot = (folder / "end.png").string();
    // Level 1 ends long before frame 100000: the run stops there and the picture is taken then.
    ASSERT_EQ(Run("--headless --level 1 --bot --frames 100000 --screenshot '" + shot + "'"), 0) << errors;
    engine::PixelImage image;
    std::string error;
    ASSERT_TRUE(engine::LoadPng(shot, image, error)) << error;
    ASSERT_EQ(image.width(), 1920);
    ASSERT_EQ(image.height(), 1080);
    int dark = 0, sky = 0, samples = 0;
    for (int y = 0; y < image.height(); y += 20)
        for (int x = 0; x < image.width(); x += 20) {
            engine::Color32 c = image.At(x, y);
            ++samples;
            if (c.r + c.g + c.b < 60) ++dark;
            if (y < 300 && c.b > 180 && c.b > c.r + 40) ++sky;
        }
    EXPECT_LT(dark, samples / 20) << "the picture is not black";
    EXPECT_GT(sky, samples / 20) << "the sky is drawn above the level";
}

// The lines of what the game wrote to stderr.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(CommandLineTest, EveryNumericFlagChecksItsRange) {
    struct Row {
        const char* arguments;
        const char* says;
    };
    const std::vector<Row> rows = {
        {"--headless --frames 99999999999999999999999", "--frames needs a whole number of frames from 0 to 1000000000"},
        {"--headless --frames 1000000001", "--frames needs a whole number of frames from 0 to 1000000000"},
        {"--headless --frames -1", "--frames needs"},
        {"--headless --frames 12x", "--frames needs"},
        {"--headless --frames ' 5'", "--frames needs"},
        {"--headless --bot --level 99999999999999999999", "--level needs a level number from 1 to 160"},
        {"--headless --bot --level 0", "--level needs a level number from 1 to 160"},
        {"--headless --frames 5 --screenshot x --screenshot-at 99999999999999999999", "--screenshot-at needs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        EXPECT_EQ(Run(row.arguments), 2);
        const auto lines = Lines(errors);
        ASSERT_EQ(lines.size(), 1u) << errors;
        EXPECT_NE(lines[0].find(row.says), std::string::npos) << lines[0];
    }
}

TEST_F(CommandLineTest, AScreenshotOfNoFrameIsRefused) {
    const std::string shot = (folder / "none.png").string();
    EXPECT_EQ(Run("--headless --frames 0 --screenshot '" + shot + "'"), 2);
    EXPECT_EQ(errors, "rollick: --screenshot needs at least one frame; --frames 0 draws none\n");
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// A picture that cannot be written is an error in one line, and whatever the name stood for stays: here
// a link to /dev/full, a disk that is always full.
TEST_F(CommandLineTest, ScreenshotWriteErrorsAreReported) {
    ASSERT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the test needs /dev/full";
    const std::filesystem::path full = folder / "full.png";
    std::filesystem::create_symlink("/dev/full", full);
    EXPECT_EQ(Run("--headless --frames 3 --screenshot '" + full.string() + "'"), 2);
    EXPECT_EQ(errors, "rollick: screenshot: cannot write " + full.string() + " (No space left on device)\n");
    EXPECT_TRUE(std::filesystem::is_symlink(full)) << "a device named as the picture is not removed";
    const std::string nowhere = (folder / "no-folder" / "x.png").string();
    EXPECT_EQ(Run("--headless --frames 3 --screenshot '" + nowhere + "'"), 2);
    EXPECT_NE(errors.find("cannot write " + nowhere + " (No such file or directory)"), std::string::npos)
        << errors;
}

TEST_F(CommandLineTest, AnAssetsFolderThatIsNotThereStopsTheStartInOneLine) {
    const std::string nowhere = (folder / "no-assets").string();
    EXPECT_EQ(RunWith("ROLLICK_ASSETS_DIR='" + nowhere + "'", "--headless --frames 30"), 2);
    EXPECT_EQ(errors, "rollick: ROLLICK_ASSETS_DIR " + nowhere +
                          " does not exist; the game's assets cannot be found\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / engine::KeyValueStore::FILE_NAME))
        << "no empty level played, nothing stored";
}

// A data folder the profile cannot be written to: one line says so, the run ends with exit 5, and the
// profile saved before is still there.
TEST_F(CommandLineTest, AnUnwritableDataFolderIsReportedOnceAndTheHeadlessRunFails) {
    const std::filesystem::path profile = folder / "data" / engine::KeyValueStore::FILE_NAME;
    std::filesystem::create_directories(folder / "data");
    {
        // A profile the game adds its starting values to, so the run has something to save.
        engine::KeyValueStore store(profile);
        store.Set("kept", "x");
        ASSERT_TRUE(store.Save());
    }
    const auto saved = engine::KeyValueStore(profile).Entries();
    // Whoever runs the test (root too) cannot write a temporary file where a folder of its name is.
    std::filesystem::create_directory(folder / "data" / "profile.kv.tmp");
    EXPECT_EQ(Run("--headless --frames 600"), 5);
    const auto lines = Lines(errors);
    ASSERT_EQ(lines.size(), 1u) << errors;
    EXPECT_NE(lines[0].find("progress cannot be saved"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("opening the temporary file failed"), std::string::npos) << lines[0];
    EXPECT_EQ(engine::KeyValueStore(profile).Entries(), saved) << "nothing lost";
}

// A profile that is not a regular file neither hangs the start nor stops the game.
TEST_F(CommandLineTest, AProfileThatIsNotARegularFileIsSetAside) {
    std::filesystem::create_directories(folder / "data");
    const std::filesystem::path profile = folder / "data" / engine::KeyValueStore::FILE_NAME;
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(folder / "data");
        std::filesystem::create_directories(folder / "data");
        if (std::string(kind) == "fifo")
            ASSERT_EQ(::mkfifo(profile.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", profile);
        EXPECT_EQ(Run("--headless --frames 60"), 0) << errors;
        EXPECT_NE(errors.find("not a regular file"), std::string::npos) << errors;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(profile)))
            << "a new profile in its place";
    }
}

// A settings file that fails to load stops the start, instead of a game whose levels cannot be won.
TEST_F(CommandLineTest, ASettingsFileThatDoesNotLoadStopsTheStart) {
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(engine::Resources::DefaultRoot(), assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path settings = assets / "settings" / "GameSettingInstaller.json";
    std::string text;
    {
        std::ifstream in(settings);
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    std::ofstream(settings, std::ios::trunc) << text.substr(0, text.size() / 2);
    EXPECT_EQ(RunWith("ROLLICK_ASSETS_DIR='" + assets.string() + "'", "--headless --frames 30"), 2);
    const auto lines = Lines(errors);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("GameSettingInstaller.json"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / engine::KeyValueStore::FILE_NAME));
}

// The soak plays seeded random input through the replay path: the same seed plays the same run, and
// it goes with the game only.
TEST_F(CommandLineTest, ASoakIsTheSameRunForTheSameSeed) {
    auto soak = [&](const std::string& arguments) {
        EXPECT_EQ(Run(arguments), 0) << errors;
        return output;
    };
    const std::string first = soak("--headless --level 1 --soak 5 --frames 900");
    EXPECT_NE(first.find("soak: 900 frames"), std::string::npos) << first;
    EXPECT_NE(first.find("no findings"), std::string::npos) << first;
    EXPECT_EQ(soak("--headless --level 1 --soak 5 --frames 900"), first);
    for (const char* refused : {"--headless --soak 1", "--headless --soak 1 --frames 0", "--headless --soak -1 --frames 5",
                                "--headless --soak 4294967296 --frames 5", "--headless --soak 1 --frames 5 --bot",
                                "--headless --soak 1 --frames 5 --demo ui"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(Run(refused), 2);
        EXPECT_NE(errors.find("--soak needs"), std::string::npos) << errors;
    }
}

}  // namespace
