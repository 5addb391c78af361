/*
 * Tests the analytics writer, which stores each event as one line of JSON in a folder. Events wait
 * in a queue and reach the file on Flush or when the object is destroyed, so the tests do one of
 * the two before they read it. The list returned by events() is separate from the file and also
 * holds events that were dropped or could not be written. Every case has its own folder, a clock
 * moved by hand and a log sink that collects errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "game/services/AnalyticFile.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A data folder of the test's own.
class AnalyticFileTest : public ::testing::Test {
  protected:
    // The test's name is part of the folder name, so cases running at the same time do not share
    // files.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("rollick-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The sink serves the whole process and captures this fixture, so TearDown must put the
        // previous one back before the fixture is gone.
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        clock.SetLocal(2026, 12, 25, 1, 2, 3);
    }
    void TearDown() override {
        engine::Log::SetSink(previous);
        std::error_code ec;
        // Restoring the owner's rights lets the removal work even if a case took them away. The
        // error_code forms report a failure without throwing out of TearDown.
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    // A line that is not complete JSON makes parse throw and so fails the test; a missing file
    // gives an empty list.
    std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    fs::path file() const { return folder / AnalyticFile::FILE_NAME; }

    fs::path folder;
    engine::ManualWallClock clock;
    engine::Log::Sink previous;
    std::vector<std::string> errors;
};

TEST_F(AnalyticFileTest, EveryKindOfEventIsOneParsableLine) {
    {
        // There is no Flush in this block: its end destroys the object, which has to write out the
        // queue before the file is read.
        AnalyticFile analytics(AnalyticFile::Setting{}, folder.string(), &clock);
        ASSERT_TRUE(analytics.writing());
        analytics.LogEvent("Level_1_Win");
        analytics.LogEvent("A", "count", 3);
        analytics.LogEvent("B", "ratio", 0.5);
        // Needs 41 bits, so a value cut to 32 bits on the way would show.
        analytics.LogEvent("C", "big", std::int64_t{1} << 40);
        // 61 seconds carry into the minutes: 01:02:03 becomes 01:03:04. Only the last event may
        // bear the later time.
        clock.Advance(61);
        // The newline inside the name has to be escaped; written raw, it would split the event
        // over two lines.
        analytics.LogEvent("D \"quoted\"\n", "text", std::string("x\ty"));
    }
    const std::vector<nlohmann::json> lines = Lines(file());
    ASSERT_EQ(lines.size(), 5u) << "written at exit";
    EXPECT_EQ(lines[0], (nlohmann::json{{"time", "2026-12-25T01:02:03Z"}, {"name", "Level_1_Win"}}));
    EXPECT_EQ(lines[1]["value"], 3);
    EXPECT_EQ(lines[1]["parameter"], "count");
    EXPECT_EQ(lines[2]["value"], 0.5);
    EXPECT_EQ(lines[3]["value"], std::int64_t{1} << 40);
    EXPECT_EQ(lines[4]["name"], "D \"quoted\"\n");
    EXPECT_EQ(lines[4]["value"], "x\ty");
    EXPECT_EQ(lines[4]["time"], "2026-12-25T01:03:04Z") << "UTC time of the event";
}

TEST_F(AnalyticFileTest, FlushWritesWhatIsQueuedWithoutWaitingForThePeriod) {
    AnalyticFile::Setting setting;
    // With a period of an hour the lines found below can only come from Flush, which must not
    // return before they are in the file.
    setting.flushSeconds = 3600;
    AnalyticFile analytics(setting, folder.string(), &clock);
    analytics.LogEvent("one");
    analytics.LogEvent("two");
    analytics.Flush();
    EXPECT_EQ(Lines(file()).size(), 2u);
    analytics.LogEvent("three");
    analytics.Flush();
    EXPECT_EQ(Lines(file()).size(), 3u) << "appended";
}

TEST_F(AnalyticFileTest, ALongRunRotatesKeepingOneOldFile) {
    AnalyticFile::Setting setting;
    // A line takes about 50 bytes, so 200 events make some 10 kB, about five times this limit. The
    // file must rotate more than once, replacing the earlier old file each time.
    setting.rotateBytes = 2048;
    AnalyticFile analytics(setting, folder.string(), &clock);
    for (int i = 0; i < 200; ++i) analytics.LogEvent("Event_" + std::to_string(i));
    analytics.Flush();
    EXPECT_LE(fs::file_size(file()), 2048u);
    ASSERT_TRUE(fs::exists(folder / "analytics.jsonl.1"));
    EXPECT_LE(fs::file_size(folder / "analytics.jsonl.1"), 2048u);
    EXPECT_FALSE(fs::exists(folder / "analytics.jsonl.2")) << "one old file";
    const std::vector<nlohmann::json> current = Lines(file());
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["name"], "Event_199") << "the newest stay";
    const std::vector<nlohmann::json> old = Lines(folder / "analytics.jsonl.1");
    ASSERT_FALSE(old.empty());
    // Shows that no event is lost or doubled at the last rotation. If the current file held 40
    // lines, they would be Event_160 to Event_199, and the old file would have to end with
    // Event_159.
    EXPECT_EQ(old.back()["name"], "Event_" + std::to_string(199 - static_cast<int>(current.size())))
        << "the old file ends where the new one begins";
}

TEST_F(AnalyticFileTest, AFullQueueDropsNewEventsAndCountsThem) {
    AnalyticFile::Setting setting;
    setting.queueLimit = 5;
    // The long period keeps the writer from emptying the queue during the loop. E0 to E4 fill the
    // 5 places, and E5 to E7 are the 3 dropped.
    setting.flushSeconds = 3600;
    AnalyticFile analytics(setting, folder.string(), &clock);
    for (int i = 0; i < 8; ++i) analytics.LogEvent("E" + std::to_string(i));
    EXPECT_EQ(analytics.dropped(), 3u);
    analytics.Flush();
    const std::vector<nlohmann::json> lines = Lines(file());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back()["name"], "E4");
    EXPECT_EQ(analytics.events().size(), 8u) << "the run's record keeps them all";
}

TEST_F(AnalyticFileTest, SwitchedOffOrWithoutAFolderNothingIsWritten) {
    AnalyticFile::Setting off;
    off.enabled = false;
    // Two separate reasons for not writing: switched off with a usable folder, and switched on
    // without one.
    for (auto [setting, where] :
         {std::pair{off, folder.string()}, std::pair{AnalyticFile::Setting{}, std::string()}}) {
        AnalyticFile analytics(setting, where, &clock);
        EXPECT_FALSE(analytics.writing());
        analytics.LogEvent("Level_1_Win");
        analytics.Flush();
        EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level_1_Win"});
    }
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(AnalyticFileTest, ADiskErrorIsLoggedOnceAndTheGameGoesOn) {
    // A folder the writer cannot create files in.
    fs::create_directories(folder / "locked");
    // Opening a directory for writing fails for every user, whereas removed rights would not stop
    // a process running as root.
    fs::create_directories(folder / "locked" /
                           AnalyticFile::FILE_NAME);  // a directory where the file should be
    AnalyticFile analytics(AnalyticFile::Setting{}, (folder / "locked").string(), &clock);
    // Every round runs into the same error, so the single logged line shows that repeats are kept
    // quiet.
    for (int round = 0; round < 3; ++round) {
        analytics.LogEvent("E");
        analytics.Flush();
    }
    analytics.LogEvent("after");
    EXPECT_EQ(errors.size(), 1u) << "one line for the whole run";
    EXPECT_EQ(analytics.events().size(), 4u);
}

}  // namespace
}  // namespace game
