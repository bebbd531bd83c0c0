// The retention reminders over launches of the real game: each launch clears what the last one
// left and counts the three reminders from itself, so two launches an hour apart leave exactly
// three, due 12 hours, 23 hours and 600,000 seconds after the second; `tidewater notifications`
// lists them for a person.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/notifications_command.hpp"
#include "app/runner.hpp"
#include "tests/support/manual_wall_clock.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

using namespace std::chrono_literals;

class RetentionReminders : public ::testing::Test {
protected:
    /// A launch of a few frames at the calendar time `start`; its state dump.
    nlohmann::json launchAt(WallClock::TimePoint start) {
        RunOptions o;
        o.dataDir = (dir / "data").string();
        o.dumpState = (dir / "state.json").string();
        o.frames = 10;
        o.startTime = start;
        std::ostringstream err;
        EXPECT_EQ(runHeadless(o, err), 0) << err.str();
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }

    TempDir dir;
    const WallClock::TimePoint firstLaunch = std::chrono::sys_days{std::chrono::year{2025} / 5 / 30} + 18h;
};

TEST_F(RetentionReminders, TwoLaunchesAnHourApartLeaveExactlyThreeCountedFromTheSecond) {
    launchAt(firstLaunch);
    const auto secondLaunch = firstLaunch + 1h;
    const nlohmann::json dump = launchAt(secondLaunch);
    const nlohmann::json& pending = dump["notifications"]["pending"];
    std::map<int, long long> reminders;  // id -> due, in ms after the second launch
    for (const auto& p : pending)
        if (p["group"] == "reminder_channel1") reminders[p["id"].get<int>()] = p["dueUnixMs"].get<long long>() -
                                                                             std::chrono::duration_cast<std::chrono::milliseconds>(secondLaunch.time_since_epoch()).count();
    ASSERT_EQ(reminders.size(), 3u) << pending.dump(1);
    const struct {
        int id;
        long long seconds;
    } expected[] = {{3, 43200}, {4, 82800}, {5, 600000}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        // Scheduled in the launch's first frame, a sixtieth of a second in.
        EXPECT_GE(reminders[e.id], e.seconds * 1000);
        EXPECT_LE(reminders[e.id], e.seconds * 1000 + 100);
    }
    EXPECT_EQ(pending.size(), 4u) << "the reminders and the evening notification, each once";

    // What a person sees an hour into the second launch's day.
    ManualWallClock clock;
    clock.set(secondLaunch);
    std::ostringstream out, err;
    EXPECT_EQ(listNotifications((dir / "data").string(), clock, out, err), 0) << err.str();
    const std::string listing = out.str();
    EXPECT_NE(listing.find("4 notifications pending"), std::string::npos) << listing;
    for (const char* line : {"in 12 h 0 min     Reminders   id 3    We miss you! - You've been away for 12 hours",
                             "in 23 h 0 min     Reminders   id 4    We miss you! - You've been away for 1 day",
                             "in 6 d 22 h       Reminders   id 5    We miss you! - You've been away for 7 day"})
        EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
    EXPECT_LT(listing.find("id 3 "), listing.find("id 5 ")) << "soonest first";
}

TEST_F(RetentionReminders, AReminderFallsDueWhileTheGameRunsAndIsRecordedHeadless) {
    RunOptions o;
    o.dataDir = (dir / "data").string();
    o.dumpState = (dir / "state.json").string();
    o.startTime = firstLaunch;
    std::ofstream(dir / "script.txt") << "wait 0.5\ncall @NotificationManager ShortNote 30\nwait 11\n";
    o.script = (dir / "script.txt").string();
    std::ostringstream err;
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    std::ifstream f(dir / "state.json");
    const nlohmann::json dump = nlohmann::json::parse(f);
    const nlohmann::json& delivered = dump["notifications"]["delivered"];
    ASSERT_EQ(delivered.size(), 1u) << dump["notifications"].dump(1);
    EXPECT_EQ(delivered[0]["title"], "Thanks for playing!");
    EXPECT_EQ(delivered[0]["shown"], false) << "headless runs record, they do not show";
    for (const auto& p : dump["notifications"]["pending"]) EXPECT_NE(p["id"], 30);
}

}  // namespace
}  // namespace tw::testing
