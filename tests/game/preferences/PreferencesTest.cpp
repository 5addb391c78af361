/*
 * Checks that player preferences survive from one start to the next by driving PreferencesService
 * against a settings.json in a temporary folder. The fixture makes the folder, collects log lines
 * other than Info ones and cleans up afterwards. Most tests write or read the JSON directly,
 * change a value through a setter, then compare the file, the attached InputState or window hook,
 * and a second service built on the same folder. That second service stands for the next start.
 * The last test covers how the config folder itself is chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Paths.h"
#include "game/preferences/PreferencesService.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::MakeTemporaryDir("rollick-prefs", folder_, error)) << error;
        // The sink is set through a static call and captures this, so TearDown has to put the
        // previous one back before the fixture dies. Info lines are dropped to keep the exact line
        // counts in the tests meaningful.
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logged_.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(previous_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path File() const { return fs::path(folder_) / "settings.json"; }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a service opens it.
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }
    nlohmann::json ReadFile() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        // Parsing throws on a missing or broken file, so each call also proves that the service
        // left valid JSON behind.
        return nlohmann::json::parse(text.str());
    }

    std::string folder_;
    std::vector<std::string> logged_;
    engine::Log::Sink previous_;
};

TEST_F(PreferencesTest, EveryChangeIsWrittenAndReadBackByTheNextStart) {
    engine::ControlMapping remapped = engine::ControlMapping::Defaults();
    remapped.Rebind(engine::Control::Jump, 0, engine::InputBinding::Of(engine::Key::K));
    {
        PreferencesService first(folder_);
        EXPECT_FALSE(fs::exists(File())) << "nothing is written before something changes";
        first.SetShake(ShakeStep::Reduced);
        first.SetWindowMode(WindowMode::Fullscreen);
        first.SetControls(remapped);
        EXPECT_TRUE(first.saveFailure().empty()) << first.saveFailure();
    }
    EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "the temporary file is renamed over the file";
    EXPECT_EQ(ReadFile()["shake"], "reduced");
    EXPECT_EQ(ReadFile()["window"], "fullscreen");

    PreferencesService second(folder_);
    EXPECT_EQ(second.preferences().shake, ShakeStep::Reduced);
    EXPECT_EQ(second.comfort()->step, ShakeStep::Reduced) << "the camera reads it from the start";
    EXPECT_EQ(second.preferences().window, WindowMode::Fullscreen);
    EXPECT_EQ(second.preferences().controls, remapped);
    engine::InputState input;
    second.AttachInput(&input);
    EXPECT_EQ(input.mapping(), remapped) << "the input plays with the kept mapping";
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PreferencesTest, ADamagedValueReadsAsItsDefaultWithOneLineAndTheRestIsKept) {
    // Three entries are bad, each in its own way: a shake value that is no step, a key name that
    // does not exist and a control that does not exist. The window value, Jump and the unknown
    // "future" key must come through unharmed.
    WriteFile(R"({"shake": "wobbly", "window": "fullscreen", "future": {"x": 1},
                  "controls": {"Jump": ["Key:K"], "Left": ["Key:Nope"], "Sideways": ["Key:A"]}})");
    PreferencesService service(folder_);
    EXPECT_EQ(service.preferences().shake, ShakeStep::Full);
    EXPECT_EQ(service.preferences().window, WindowMode::Fullscreen);
    const auto& controls = service.preferences().controls;
    EXPECT_EQ(controls.Bindings(engine::Control::Jump),
              std::vector{engine::InputBinding::Of(engine::Key::K)});
    EXPECT_EQ(controls.Bindings(engine::Control::Left),
              engine::ControlMapping::Defaults().Bindings(engine::Control::Left));
    ASSERT_EQ(logged_.size(), 3u) << "one line each: shake, Left, the unknown control";
    EXPECT_NE(logged_[0].find("shake"), std::string::npos) << logged_[0];

    service.SetShake(ShakeStep::Off);
    const nlohmann::json written = ReadFile();
    EXPECT_EQ(written["shake"], "off");
    EXPECT_EQ(written["window"], "fullscreen");
    EXPECT_EQ(written["future"], nlohmann::json({{"x", 1}})) << "keys this build does not know are kept";
    EXPECT_EQ(written["controls"]["Jump"], nlohmann::json::array({"Key:K"}));
}

TEST_F(PreferencesTest, AFileThatIsNoJsonStartsFromTheDefaultsAndIsReplacedWhole) {
    // The object is cut off after its first entry. The "off" is there to see, but the parse fails
    // as a whole, so shake starts as Full and the later save writes "full".
    WriteFile("{\"shake\": \"off\", ");
    PreferencesService service(folder_);
    EXPECT_EQ(service.preferences().shake, ShakeStep::Full);
    EXPECT_EQ(logged_.size(), 1u);
    service.SetWindowMode(WindowMode::Fullscreen);
    EXPECT_EQ(ReadFile()["shake"], "full");
}

TEST_F(PreferencesTest, AFailedWriteIsSaidOnceAndTheChangeStillApplies) {
    fs::create_directory(File());  // a folder where the file should be: the rename fails
    PreferencesService service(folder_);
    // Lines from loading are dropped here, so the count of 1 below covers the two failed saves
    // alone: the first is logged, the second is not.
    logged_.clear();
    service.SetShake(ShakeStep::Off);
    service.SetShake(ShakeStep::Reduced);
    EXPECT_EQ(service.comfort()->step, ShakeStep::Reduced);
    EXPECT_FALSE(service.saveFailure().empty());
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(PreferencesTest, ResetRestoresTheShippedMappingInTheInputAndTheFile) {
    PreferencesService service(folder_);
    engine::InputState input;
    service.AttachInput(&input);
    engine::ControlMapping remapped = input.mapping();
    remapped.Rebind(engine::Control::Left, 0, engine::InputBinding::Of(engine::Key::J));
    service.SetControls(remapped);
    ASSERT_EQ(input.mapping(), remapped);
    service.ResetControls();
    EXPECT_EQ(input.mapping(), engine::ControlMapping::Defaults());
    EXPECT_EQ(PreferencesService(folder_).preferences().controls, engine::ControlMapping::Defaults());
}

TEST_F(PreferencesTest, TheWindowModeIsPutInForceWhenTheWindowOpensAndEveryF11IsKept) {
    WriteFile(R"({"window": "fullscreen"})");
    PreferencesService service(folder_);
    std::vector<WindowMode> applied;
    // Setting the hook calls it at once with the loaded mode, which gives the first entry in
    // applied. The switch to Window adds the second, and repeating Window adds none.
    service.SetWindowHook([&](WindowMode mode) { applied.push_back(mode); });
    ASSERT_EQ(applied, std::vector{WindowMode::Fullscreen}) << "the window opens as it was left";
    // F11 in the window reports the new mode, which the window already has: kept, and applied once more
    // (the window ignores a change to the mode it is in).
    service.SetWindowMode(WindowMode::Window);
    EXPECT_EQ(applied.back(), WindowMode::Window);
    EXPECT_EQ(ReadFile()["window"], "window");
    service.SetWindowMode(WindowMode::Window);
    EXPECT_EQ(applied.size(), 2u) << "no change, nothing to apply";
    service.SetWindowHook(nullptr);
    service.SetWindowMode(WindowMode::Fullscreen);
    EXPECT_EQ(PreferencesService(folder_).preferences().window, WindowMode::Fullscreen)
        << "a choice made without a window (headless) is kept for the next start";
}

TEST_F(PreferencesTest, TheFolderComesFromTheFlagThenTheEnvironmentThenXdg) {
    const fs::path base = folder_;
    std::string dir, error;
    const char* savedOverride = std::getenv("ROLLICK_CONFIG_DIR");
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied into strings because the pointers from getenv may be invalidated by the setenv calls
    // below.
    const std::string keepOverride = savedOverride ? savedOverride : "";
    const std::string keepXdg = savedXdg ? savedXdg : "";
    setenv("ROLLICK_CONFIG_DIR", (base / "env").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base / "xdg").c_str(), 1);
    ASSERT_TRUE(engine::ResolveConfigDir((base / "flag").string(), dir, error)) << error;
    EXPECT_EQ(dir, (base / "flag").string());
    ASSERT_TRUE(engine::ResolveConfigDir("", dir, error)) << error;
    EXPECT_EQ(dir, (base / "env").string());
    unsetenv("ROLLICK_CONFIG_DIR");
    ASSERT_TRUE(engine::ResolveConfigDir("", dir, error)) << error;
    // The XDG folder gets a "rollick" subfolder, while the flag and the override are used as
    // given.
    EXPECT_EQ(dir, (base / "xdg" / "rollick").string());
    EXPECT_TRUE(fs::is_directory(dir)) << "made when missing";
    // The override was already unset above, so it needs restoring only if it had a value.
    // XDG_CONFIG_HOME still points into the temporary folder, so it has to be unset when there was
    // none before.
    if (savedOverride) setenv("ROLLICK_CONFIG_DIR", keepOverride.c_str(), 1);
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace game::testing
