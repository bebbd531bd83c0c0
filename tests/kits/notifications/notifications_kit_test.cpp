// The notifications kit: channels registered, notifications created, scheduled, replaced and
// cancelled, the schedule kept in the data directory across launches (written atomically, a bad
// file set aside), due notifications delivered while the game runs (to the desktop when there is
// one, recorded either way), daily ones coming back, and what fell due while the game was closed.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/debug/state_dump.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/desktop_notifier.hpp"
#include "kits/notifications/local_notifications_manager.hpp"
#include "kits/notifications/notification_schedule.hpp"
#include "engine/loop/engine.hpp"
#include "tests/support/manual_wall_clock.hpp"
#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

using namespace std::chrono_literals;
using notifications::GameNotification;
using notifications::LocalNotificationsManager;
using notifications::NotificationChannel;
using notifications::NotificationSchedule;

// Stands in for the desktop by keeping a copy of each notification it is handed, in call order, so
// a test can check how many were shown and in which order.
struct ShownOnTheDesktop : DesktopNotifier {
    void show(const DesktopNotification& n) override { shown.push_back(n); }
    std::vector<DesktopNotification> shown;
};

// Every field follows from `id`, so two calls with the same id give equal channels. The test that
// reads the file back relies on this when it compares whole channels.
NotificationChannel channel(const std::string& id) {
    NotificationChannel c;
    c.id = id;
    c.name = "Channel " + id;
    c.description = "About " + id;
    c.vibrationPattern = {0, 400, 200, 400};
    return c;
}

/// One launch of a game with the kit: an engine of its own with the data directory of `dir`.
struct Launch {
    // The services go in before the manager component is added, so the data directory, clock and
    // desktop are already there when it comes to life. Initialize is left to the caller, which
    // lets a test look at the manager before that call.
    Launch(const TempDir& dir, std::shared_ptr<ManualWallClock> clock, std::shared_ptr<DesktopNotifier> desktop = nullptr)
        : log(std::make_shared<PlatformLog>(1000, false)), engine(TimeSettings{}, log) {
        engine.provide<DataDirectory>(std::make_shared<DataDirectory>(DataDirectory{dir.path()}));
        engine.provide<WallClock>(clock);
        // With no desktop given, no DesktopNotifier is provided at all, which is how the tests get
        // the record-only case.
        if (desktop) engine.provide<DesktopNotifier>(desktop);
        engine.createScene("Test");
        manager = &engine.createObject("Notifications").addComponent<LocalNotificationsManager>();
    }
    // Due times follow the wall clock, which tests advance by hand; a frame only gives the manager
    // its chance to notice that something has fallen due.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    bool logged(LogLevel level, const std::string& fragment) const { return log->contains(level, fragment); }

    // Needs an initialised manager: CreateNotification returns nothing before that, and the result
    // is dereferenced unchecked. The notification is only filled in here; the caller still has to
    // schedule it.
    GameNotification note(int id, WallClock::TimePoint due, const std::string& group = "a") {
        GameNotification n = *manager->CreateNotification();
        n.title = "Title " + std::to_string(id);
        n.body = "Body " + std::to_string(id);
        n.group = group;
        n.deliveryTime = due;
        n.id = id;
        return n;
    }

    // Declared before the engine, so it is built first and destroyed last; the constructor hands
    // it to the engine.
    std::shared_ptr<PlatformLog> log;
    Engine engine;
    // Not owned: the component belongs to an object in the engine's scene, so the pointer is good
    // only while this launch lives.
    LocalNotificationsManager* manager = nullptr;
};

class NotificationsKit : public ::testing::Test {
protected:
    // Each call works on the same directory and clock, so a second launch finds what the first one
    // left. End the first before making the second, as the tests do with an inner scope, to model
    // a game closed and reopened.
    std::unique_ptr<Launch> launch(std::shared_ptr<DesktopNotifier> desktop = nullptr) {
        auto l = std::make_unique<Launch>(dir, clock, std::move(desktop));
        EXPECT_TRUE(l->manager->Initialize({channel("a"), channel("b")}));
        return l;
    }
    std::vector<int> pendingIds(const LocalNotificationsManager& m) {
        std::vector<int> ids;
        for (const auto& p : m.Pending()) ids.push_back(notifications::idOf(p));
        return ids;
    }

    // Directory and clock belong to the fixture rather than to a launch, so they carry over
    // between launches in one test and start anew for the next test.
    TempDir dir;
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>();
};

TEST_F(NotificationsKit, NothingIsCreatedOrScheduledBeforeTheManagerIsInitialised) {
    Launch l(dir, clock);
    EXPECT_FALSE(l.manager->Initialized());
    EXPECT_FALSE(l.manager->CreateNotification());
    GameNotification n;
    n.title = "Early";
    l.manager->ScheduleNotification(n);
    EXPECT_TRUE(l.manager->Pending().empty());
    // The early call must leave no trace on disk either, or a later launch would pick it up.
    EXPECT_FALSE(std::filesystem::exists(dir / notifications::kScheduleFile));
}

TEST_F(NotificationsKit, ChannelsAreRegisteredOnceByIdAndOnesWithoutAnIdLeftOut) {
    Launch l(dir, clock);
    NotificationChannel unnamed = channel("");
    ASSERT_TRUE(l.manager->Initialize({channel("a"), unnamed, channel("b"), channel("a")}));
    ASSERT_EQ(l.manager->Channels().size(), 2u);
    // The second "a" replaces the first and takes its place at the end: a, b, a becomes b, a.
    EXPECT_EQ(l.manager->Channels()[0].id, "b");
    EXPECT_EQ(l.manager->Channels()[1].id, "a");
    EXPECT_TRUE(l.logged(LogLevel::Warning, "a channel without an id"));
}

TEST_F(NotificationsKit, SchedulingGivesIdsReplacesTheSameIdAndCancels) {
    auto l = launch();
    GameNotification unnumbered = l->note(0, clock->now() + 1h);
    // `note` always sets an id, here 0; clearing it makes the manager choose one.
    unnumbered.id.reset();
    l->manager->ScheduleNotification(l->note(7, clock->now() + 1h));
    EXPECT_EQ(notifications::idOf(l->manager->ScheduleNotification(unnumbered)), 8) << "one above the highest pending id";
    GameNotification again = l->note(7, clock->now() + 2h);
    again.title = "Replaced";
    l->manager->ScheduleNotification(again);
    // Still two entries, as the second 7 took the place of the first. 8 is due in one hour and 7
    // now in two, so due order and order of scheduling agree here.
    EXPECT_EQ(pendingIds(*l->manager), (std::vector<int>{8, 7}));
    EXPECT_EQ(l->manager->Pending().back().notification.title, "Replaced");
    l->manager->CancelNotification(8);
    EXPECT_EQ(pendingIds(*l->manager), (std::vector<int>{7}));
    l->manager->CancelAllNotifications();
    EXPECT_TRUE(l->manager->Pending().empty());
}

TEST_F(NotificationsKit, TheScheduleOutlivesTheRunInTheDataDirectory) {
    {
        auto first = launch();
        GameNotification n = first->note(3, clock->now() + 12h, "b");
        n.badgeNumber = 2;
        n.smallIcon = "icon_0";
        // The daily flag is set after the notification is already scheduled, so it has to reach
        // the file on its own account.
        first->manager->SetReschedule(first->manager->ScheduleNotification(n), true);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "notifications.json") << "no temporary file is left behind";
    clock->advance(1h);
    auto second = launch();
    ASSERT_EQ(second->manager->Pending().size(), 1u);
    const auto& p = second->manager->Pending().front();
    EXPECT_EQ(p.notification.title, "Title 3");
    EXPECT_EQ(p.notification.group, "b");
    // The due time is kept as a point in time, not as a delay: 12 h ahead at scheduling, less the
    // 1 h that passed, leaves 11 h.
    EXPECT_EQ(p.notification.deliveryTime, clock->now() + 11h);
    EXPECT_EQ(p.notification.badgeNumber, 2);
    EXPECT_EQ(p.notification.smallIcon, "icon_0");
    EXPECT_TRUE(p.reschedule);
    const NotificationSchedule onDisk = NotificationSchedule::load(dir / notifications::kScheduleFile, nullptr);
    EXPECT_EQ(onDisk.channels, (std::vector<NotificationChannel>{channel("a"), channel("b")}));
}

TEST_F(NotificationsKit, AFileThatIsNoScheduleIsSetAsideAndTheGameStartsAfresh) {
    // The JSON breaks off inside the array. The stream is a temporary, closed at the end of this
    // statement, so the text is on disk before the launch reads it.
    std::ofstream(dir / notifications::kScheduleFile) << "{\"format\": 1, \"pending\": [";
    auto l = launch();
    EXPECT_TRUE(l->manager->Pending().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "notifications.json.bad")) << "kept for a look, not overwritten";
    EXPECT_TRUE(l->logged(LogLevel::Warning, "is not a notification schedule; set aside as"));
}

TEST_F(NotificationsKit, AMalformedEntryIsLeftOutAndTheRestKept) {
    {
        auto first = launch();
        first->manager->ScheduleNotification(first->note(1, clock->now() + 1h));
        first->manager->ScheduleNotification(first->note(2, clock->now() + 2h));
    }
    std::ifstream in(dir / notifications::kScheduleFile);
    nlohmann::json j = nlohmann::json::parse(in);
    // Entry 0 is notification 1, so only 2 should survive the next load.
    j["pending"][0].erase("title");
    std::ofstream(dir / notifications::kScheduleFile) << j.dump();
    auto second = launch();
    EXPECT_EQ(pendingIds(*second->manager), (std::vector<int>{2}));
    EXPECT_TRUE(second->logged(LogLevel::Warning, "left out a notification"));
}

TEST_F(NotificationsKit, DueNotificationsAreDeliveredInTheirOrderShownAndRecorded) {
    auto desktop = std::make_shared<ShownOnTheDesktop>();
    auto l = launch(desktop);
    // Scheduled out of due order on purpose, 2 before 1, so the order of delivery can only come
    // from the due times.
    l->manager->ScheduleNotification(l->note(2, clock->now() + 20s));
    l->manager->ScheduleNotification(l->note(1, clock->now() + 10s));
    l->manager->ScheduleNotification(l->note(3, clock->now() + 1h));
    l->frames(2);
    EXPECT_TRUE(l->manager->Delivered().empty());
    // Passes both the 10 s and the 20 s mark, so a single frame has to deliver two; the one due in
    // an hour stays pending.
    clock->advance(25s);
    l->frames(1);
    ASSERT_EQ(l->manager->Delivered().size(), 2u);
    EXPECT_EQ(notifications::idOf(l->manager->Delivered()[0].entry), 1);
    EXPECT_EQ(notifications::idOf(l->manager->Delivered()[1].entry), 2);
    EXPECT_TRUE(l->manager->Delivered()[0].shown);
    ASSERT_EQ(desktop->shown.size(), 2u);
    EXPECT_EQ(desktop->shown[0].title, "Title 1");
    EXPECT_EQ(desktop->shown[0].body, "Body 1");
    EXPECT_EQ(pendingIds(*l->manager), (std::vector<int>{3}));
    // Read while the launch is still running, so the file must be rewritten on delivery and not
    // just at shutdown.
    const NotificationSchedule onDisk = NotificationSchedule::load(dir / notifications::kScheduleFile, nullptr);
    EXPECT_EQ(onDisk.pending.size(), 1u) << "delivered ones leave the file too";
    const nlohmann::json dump = stateDump(l->engine).build(l->engine)["notifications"];
    EXPECT_EQ(dump["delivered"].size(), 2u);
    EXPECT_EQ(dump["delivered"][0]["shown"], true);
    EXPECT_EQ(dump["pending"][0]["id"], 3);
}

TEST_F(NotificationsKit, WithoutADesktopTheyAreRecordedOnly) {
    auto l = launch();
    // Due exactly now, with the clock left alone: a due time equal to the current time counts as
    // due.
    l->manager->ScheduleNotification(l->note(1, clock->now()));
    l->frames(1);
    ASSERT_EQ(l->manager->Delivered().size(), 1u);
    EXPECT_FALSE(l->manager->Delivered()[0].shown);
    EXPECT_TRUE(l->logged(LogLevel::Info, "notification 1 delivered: Title 1"));
}

TEST_F(NotificationsKit, ADailyNotificationComesBackTheNextDay) {
    auto l = launch();
    const auto due = clock->now() + 5s;
    l->manager->SetReschedule(l->manager->ScheduleNotification(l->note(4, due)), true);
    clock->advance(6s);
    l->frames(1);
    ASSERT_EQ(l->manager->Pending().size(), 1u);
    // Counted from the due time, not from the delivery one second later, so a daily notification
    // does not drift.
    EXPECT_EQ(l->manager->Pending().front().notification.deliveryTime, due + 24h);
    EXPECT_EQ(l->manager->Delivered().size(), 1u);
}

TEST_F(NotificationsKit, WhatFellDueWhileTheGameWasClosedIsMissedNotShownLate) {
    const auto start = clock->now();
    {
        auto first = launch();
        first->manager->ScheduleNotification(first->note(1, start + 1h));
        first->manager->SetReschedule(first->manager->ScheduleNotification(first->note(2, start + 2h)), true);
        first->manager->ScheduleNotification(first->note(3, start + 100h));
    }
    // Notifications 1 (1 h) and 2 (2 h) are now past, while 3 (100 h) is still ahead.
    clock->advance(50h);  // two days and two hours later
    auto desktop = std::make_shared<ShownOnTheDesktop>();
    auto second = launch(desktop);
    second->frames(1);
    EXPECT_TRUE(desktop->shown.empty());
    // One record for each of the two, although the daily one's time came round more than once
    // during the 50 hours.
    ASSERT_EQ(second->manager->Delivered().size(), 2u);
    EXPECT_TRUE(second->manager->Delivered()[0].missed);
    EXPECT_EQ(pendingIds(*second->manager), (std::vector<int>{2, 3}));
    // Steps of a day from 2 h give 26, 50 and 74 h. 50 h is exactly now and is passed over, so the
    // next time must lie strictly ahead: 74 h, which also comes before notification 3 at 100 h.
    EXPECT_EQ(second->manager->Pending().front().notification.deliveryTime, start + 2h + 72h) << "the daily one's next day";
}

}  // namespace
}  // namespace tw::testing
