/*
 * Drives LocalNotifications against a temporary data folder, a clock moved by hand and a captured
 * log, and checks which reminders are planned, saved, shown or dropped. Starting the service plans
 * three reminders, and their records sit in LocalNotificationManagers, which is reached through
 * static calls and so outlives both a service and a fixture. The folder must therefore be bound
 * before a service starts, and the manager closed after the test. From there the tests move the
 * clock, call Tick and read the manager's list, the device's notifications or the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/WallClock.h"
#include "game/services/DataFolder.h"
#include "game/services/LocalNotificationManagers.h"
#include "game/services/LocalNotifications.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Manager = LocalNotificationManagers;

// A device that has no notification service.
class SilentDevice : public engine::DeviceServices {
  public:
    void Vibrate(int) override {}
    bool OpenUrl(const std::string&) override { return false; }
    bool HasFocus() const override { return false; }
};

class LocalNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("rollick-reminders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files here, and a saved list among them could be
        // read back as this test's records.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previous = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view message) { log.emplace_back(message); });
        container.BindInstance(std::make_shared<DataFolder>(DataFolder{folder.string()}));
    }
    void TearDown() override {
        Manager::Close();
        engine::Log::SetSink(previous);
        fs::remove_all(folder);
    }
    std::unique_ptr<LocalNotifications> Start() {
        auto service = std::make_unique<LocalNotifications>(container);
        service->Initialize();
        return service;
    }

    fs::path folder;
    engine::DiContainer container;
    engine::ManualWallClock clock{0, 0};
    // Declared after the clock it refers to, so it is destroyed first.
    engine::ScopedWallClock scoped{clock};
    engine::Log::Sink previous;
    std::vector<std::string> log;
};

TEST_F(LocalNotificationsTest, StartedAt2359TheThreeRemindersCountFromThen) {
    // UTC, then 5:30 ahead and 8 hours behind. The manager stays open between rounds, so finding
    // three records also shows that a new start replaces the earlier list.
    for (int offset : {0, 5 * 3600 + 1800, -8 * 3600}) {
        SCOPED_TRACE(offset);
        clock.SetOffset(offset);
        clock.SetLocal(2026, 12, 24, 23, 59, 0);
        auto service = Start();
        const std::int64_t started = clock.NowUtcSeconds();
        EXPECT_EQ(service->now.hour, 23);
        EXPECT_EQ(service->now.minute, 59);
        const auto& planned = Manager::Scheduled();
        ASSERT_EQ(planned.size(), 3u);
        struct Expected {
            const char* channel;
            std::int64_t minutes;
            const char* title;
            const char* text;
        };
        // Minutes counted from 23:59 on 24 December: 721 reach 12:00 on the 25th, 1141 reach 19:00
        // that day and 3361 reach 07:00 on the 27th.
        const Expected expected[] = {
            {"noon", 12 * 60 + 1, "Big rewards", "Big rewards are here, claim now or miss them forever"},
            {"evening", 19 * 60 + 1, "Free ticket", "Free ticket is available, check it out!"},
            {"comeback", 2 * 24 * 60 + 7 * 60 + 1, "Monsters are stronger",
             "Monsters are stronger, please come back and help our civilians!"},
        };
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(planned[i].chanelId, expected[i].channel);
            EXPECT_EQ(planned[i].dueUtcSeconds - started, expected[i].minutes * 60);
            EXPECT_EQ(planned[i].title, expected[i].title);
            EXPECT_EQ(planned[i].content, expected[i].text);
        }
        EXPECT_EQ(Manager::Channels().at("noon").name, "Big Reward")
            << "the channel is named apart from the title";
        EXPECT_EQ(Manager::Channels().at("evening").name, "Free ticket");
        EXPECT_EQ(Manager::Channels().at("comeback").name, "Monsters are stronger");
        EXPECT_EQ(Manager::Channels().at("noon").importance, 3);
    }
}

TEST_F(LocalNotificationsTest, ASecondStartTheSameDayLeavesOnlyItsOwnThree) {
    clock.SetLocal(2026, 12, 24, 9, 30, 0);
    // The returned service is destroyed at once, yet its reminders stay, because the manager holds
    // them.
    Start();
    // The ids are copied out, since the second start replaces the list they come from.
    std::vector<int> first;
    for (const auto& n : Manager::Scheduled()) first.push_back(n.id);
    clock.Advance(2 * 3600);
    Start();
    ASSERT_EQ(Manager::Scheduled().size(), 3u);
    for (const auto& n : Manager::Scheduled())
        EXPECT_EQ(std::count(first.begin(), first.end(), n.id), 0) << "ids are new";
    // At 11:30 today's noon is just 30 minutes off, but the reminder goes to noon of the next day:
    // 24 h 30 min, or 1470 minutes.
    EXPECT_EQ(Manager::Scheduled()[0].dueUtcSeconds - clock.NowUtcSeconds(), (24 * 60 + 30) * 60)
        << "from 11:30";
}

TEST_F(LocalNotificationsTest, TheRecordsRoundTripAndADamagedFileReadsAsNone) {
    clock.SetLocal(2026, 3, 1, 8, 0, 0);
    Start();
    // A copy, not a reference, because Close empties the manager's list.
    const auto planned = Manager::Scheduled();
    Manager::Close();
    EXPECT_TRUE(Manager::Scheduled().empty());
    Manager::Open(folder.string());
    ASSERT_EQ(Manager::Scheduled().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Manager::Scheduled()[i].id, planned[i].id);
        EXPECT_EQ(Manager::Scheduled()[i].dueUtcSeconds, planned[i].dueUtcSeconds);
        EXPECT_EQ(Manager::Scheduled()[i].content, planned[i].content);
    }
    // The next id is saved with the records, so numbering continues after reopening instead of
    // starting over.
    EXPECT_EQ(Manager::PushNotification("noon", "t", "c", 5), planned.back().id + 1) << "ids go on";
    // Text that is not JSON, a next id of another type, and a notification without its fields. In
    // these cases the list must come out empty with a single log line, not half filled.
    for (const char* damaged :
         {"not json", "{\"nextId\": \"x\"}", "{\"nextId\": 2, \"channels\": {}, \"notifications\": [{}]}"}) {
        SCOPED_TRACE(damaged);
        Manager::Close();
        // The temporary stream is destroyed at the end of this statement, which writes the text
        // out before Open reads it.
        std::ofstream(folder / Manager::FILE_NAME) << damaged;
        log.clear();
        Manager::Open(folder.string());
        EXPECT_TRUE(Manager::Scheduled().empty());
        EXPECT_EQ(log.size(), 1u);
    }
}

TEST_F(LocalNotificationsTest, ADueReminderShowsOnlyWhileThePlayerIsAway) {
    auto device = std::make_shared<engine::HeadlessDeviceServices>();
    container.BindInstance(std::shared_ptr<engine::DeviceServices>(device));
    clock.SetLocal(2026, 12, 24, 23, 59, 0);
    auto service = Start();
    device->focused = false;
    // One second short of the 721 minutes to noon, to pin the exact moment a reminder falls due.
    clock.Advance((12 * 60 + 1) * 60 - 1);
    service->Tick();
    EXPECT_TRUE(device->notifications().empty()) << "not yet";
    clock.Advance(1);
    service->Tick();
    // The second Tick at the same time must not show the reminder again.
    service->Tick();
    EXPECT_EQ(device->notifications(),
              std::vector<std::string>{"Big rewards: Big rewards are here, claim now or miss them forever"});
    device->focused = true;
    // Noon plus 7 hours is exactly 19:00, so the evening reminder falls due while the player has
    // focus. It is removed without being shown, which leaves the comeback one.
    clock.Advance(7 * 3600);
    service->Tick();
    EXPECT_EQ(device->notifications().size(), 1u) << "the player is there";
    EXPECT_EQ(Manager::Scheduled().size(), 1u) << "and the evening one is let go";
}

TEST_F(LocalNotificationsTest, WithoutANotificationServiceOneLineSaysSo) {
    container.BindInstance(std::shared_ptr<engine::DeviceServices>(std::make_shared<SilentDevice>()));
    clock.SetLocal(2026, 12, 24, 23, 59, 0);
    auto service = Start();
    log.clear();
    // Three days pass the latest reminder, due after 2 days, 7 hours and 1 minute. All three are
    // dropped together, and neither their number nor the second Tick adds a log line.
    clock.Advance(3 * 24 * 3600);
    service->Tick();
    service->Tick();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(Manager::Scheduled().empty());
}

}  // namespace
}  // namespace game
