#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Screenshot.h"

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
    int Run(const std::string& arguments) {
        const std::string err = (folder / "stderr.txt").string();
        const std::string command = std::string("'") + ROLLICK_EXECUTABLE + "' " + arguments +
                                    " --data-dir '" + (folder / "data").string() + "' >/dev/null 2>'" + err +
                                    "'";
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path folder;
    std::string errors;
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

}  // namespace
