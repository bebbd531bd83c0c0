// The game's notifications: the three channels, the retention reminders and the order of
// start-up they need, scene notifications at a time of day or after a delay, and the
// manager's own notes.
#include <memory>

#include "engine/platform/data_directory.hpp"
#include "game/notifications/daily_retention_caller.hpp"
#include "game/notifications/notification_instance.hpp"
#include "game/notifications/notification_manager.hpp"
#include "tests/support/manual_wall_clock.hpp"
#include "tests/support/shared_base_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
using tw::LocalDateTime;
using tw::notifications::LocalNotificationsManager;
using tw::notifications::PendingNotification;

// Each test runs the notification code against a clock it moves by hand and a data directory of
// its own. The usual path is to build a manager, then an instance or a retention caller, run a
// frame so that they start and schedule, and read the package's pending and delivered lists.
class NotificationsTest : public SharedBaseTest {
protected:
    NotificationsTest() {
        // Both services are in place before a test creates its first component. The engine shares
        // this clock object with the fixture, so `clock->advance` in a test moves the time the
        // game code sees.
        engine.provide<tw::WallClock>(clock);
        engine.provide<tw::DataDirectory>(std::make_shared<tw::DataDirectory>(tw::DataDirectory{dir.path()}));
    }

    /// The notification manager's object (the package's manager beside it), woken.
    NotificationManager& makeManager(const std::string& name = "NotificationManager") {
        tw::GameObject& o = liveScene().createObject(name);
        // Inactive while it is put together, so that neither component wakes before both are on
        // the object.
        o.setActive(false);
        o.addComponent<LocalNotificationsManager>();
        auto& m = o.addComponent<NotificationManager>();
        o.setActive(true);
        return m;
    }
    NotificationInstance& makeInstance(TimeToTriggerType type, glm::vec3 time, NotificationChannel_type channel = NotificationChannel_type::DailyRewardChannel) {
        tw::GameObject& o = liveScene().createObject("Instance");
        // Kept inactive until the fields are set, so the instance cannot wake with default values.
        // Its id of 20 is the one the tests look up.
        o.setActive(false);
        auto& n = o.addComponent<NotificationInstance>();
        n.uniqueId = 20;
        n.timeToTriggerType = type;
        n.timeInHoursAndMinutesAndSeconds = time;
        n.notificationChannel_Type = channel;
        n.notificationTitle = "Daily reward";
        n.notificationSubtitleText = "Your chest is ready";
        o.setActive(true);
        return n;
    }
    // Goes through the static instance, so a manager must exist before this or the lookups below
    // are called.
    LocalNotificationsManager& package() { return *NotificationManager::Instance()->manager; }
    // The result points at the package's entry and is null when the id is not waiting. Ask again
    // after running a frame, since delivery takes entries off this list.
    const PendingNotification* pending(int id) {
        for (const auto& p : package().Pending())
            if (tw::notifications::idOf(p) == id) return &p;
        return nullptr;
    }
    /// The notification `id`, pending or already delivered.
    const PendingNotification* scheduled(int id) {
        // Searched first because a notification due at once has already left the pending list by
        // the end of the frame.
        for (const auto& d : package().Delivered())
            if (tw::notifications::idOf(d.entry) == id) return &d.entry;
        return pending(id);
    }

    tw::testing::TempDir dir;
    std::shared_ptr<tw::testing::ManualWallClock> clock = std::make_shared<tw::testing::ManualWallClock>();
};

TEST_F(NotificationsTest, TheThreeChannelsAreRegisteredInOrderWithTheirSettings) {
    makeManager();
    frames(1);
    const auto& channels = package().Channels();
    ASSERT_EQ(channels.size(), 3u);
    // Listed in order of registration, which the numbers in the ids do not follow: 0, 2, 1. The
    // loop compares by index, so a changed order fails.
    const struct {
        const char* id;
        const char* name;
        const char* description;
    } expected[] = {{"game_channel0", "Game Alerts", "Game notifications"},
                    {"news_channel2", "News", "News and Events"},
                    {"reminder_channel1", "Reminders", "Reminder notifications"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(channels[i].id, expected[i].id);
        EXPECT_EQ(channels[i].name, expected[i].name);
        EXPECT_EQ(channels[i].description, expected[i].description);
        EXPECT_EQ(channels[i].style, tw::notifications::ChannelStyle::Popup);
        EXPECT_TRUE(channels[i].showsBadge);
        EXPECT_FALSE(channels[i].enableLights);
        EXPECT_TRUE(channels[i].enableVibration);
        EXPECT_EQ(channels[i].vibrationPattern, (std::vector<long>{0, 400, 200, 400}));
        EXPECT_EQ(channels[i].importance, tw::notifications::ChannelImportance::Default);
        EXPECT_EQ(channels[i].lockScreenVisibility, tw::notifications::LockScreenVisibility::Public);
    }
}

TEST_F(NotificationsTest, TheRemindersAreScheduledFromNowWhenTheManagerStartedFirst) {
    makeManager();
    make<DailyRetentionCaller>("DailyRetentionCaller");
    frames(1);
    // The clock stands still during the frame, so this is also the moment the reminders were
    // scheduled from and the delivery times can be compared exactly.
    const auto now = clock->now();
    // The delays are not the round figures of the texts: 43200 s is 12 hours, but 82800 s is 23
    // hours and 600000 s is 6 days, 22 hours and 40 minutes. Text and delay have to be changed
    // separately.
    const struct {
        int id;
        std::chrono::seconds delay;
        const char* body;
    } expected[] = {{3, 43200s, "You've been away for 12 hours"}, {4, 82800s, "You've been away for 1 day"}, {5, 600000s, "You've been away for 7 day"}};
    // An exact count, so it also shows that the manager's own start schedules nothing.
    ASSERT_EQ(package().Pending().size(), 3u);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const PendingNotification* p = pending(e.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->notification.title, "We miss you!");
        EXPECT_EQ(p->notification.body, e.body);
        EXPECT_EQ(p->notification.deliveryTime, now + e.delay);
        EXPECT_EQ(p->notification.group, "reminder_channel1");
        EXPECT_EQ(p->notification.smallIcon, "icon_0");
        EXPECT_EQ(p->notification.largeIcon, "icon_1");
        EXPECT_FALSE(p->notification.badgeNumber);
        EXPECT_FALSE(p->reschedule);
    }
}

// The same two objects as in the test before, made in the opposite order: the caller starts while
// there is no running manager and does not try again later.
TEST_F(NotificationsTest, ARetentionCallerThatStartsFirstSchedulesNothing) {
    make<DailyRetentionCaller>("DailyRetentionCaller");
    makeManager();
    frames(1);
    // Shows that the manager did start, so the empty list below comes from the order and not from
    // a failed start-up.
    EXPECT_TRUE(package().Initialized());
    EXPECT_TRUE(package().Pending().empty());
}

TEST_F(NotificationsTest, WithoutAManagerNothingIsScheduledAndNothingFails) {
    make<DailyRetentionCaller>("DailyRetentionCaller");
    auto& n = makeInstance(TimeToTriggerType::AdditiveTime, {1, 0, 0});
    frames(1);
    // The time is worked out even though nobody can schedule it. `pending` is not used in this
    // test, as it needs a manager.
    EXPECT_EQ(n.notificationTimeToSend(), clock->now() + 1h);
    EXPECT_EQ(NotificationManager::Instance(), nullptr);
    EXPECT_FALSE(logged(tw::LogLevel::Error, "NotificationInstance"));
}

TEST_F(NotificationsTest, AnEmptyChannelIdPostsOnTheGameChannelAndABadgeOnlyWhenGiven) {
    auto& m = makeManager();
    frames(1);
    const auto due = clock->now() + 30s;
    // The flag before the channel id arrives as `reschedule`, and a missing badge stays unset
    // instead of becoming 0.
    m.SendNotification("Hello", "World", due, 40, std::nullopt, true, "", "s", "l");
    m.SendNotification("Badge", "Two", due, 41, 2, false, "news_channel2", "s", "l");
    ASSERT_NE(pending(40), nullptr);
    EXPECT_EQ(pending(40)->notification.group, "game_channel0");
    EXPECT_FALSE(pending(40)->notification.badgeNumber);
    EXPECT_TRUE(pending(40)->reschedule);
    EXPECT_EQ(pending(40)->notification.deliveryTime, due);
    ASSERT_NE(pending(41), nullptr);
    EXPECT_EQ(pending(41)->notification.group, "news_channel2");
    EXPECT_EQ(pending(41)->notification.badgeNumber, 2);
}

TEST_F(NotificationsTest, TheShortAndLongNotesComeAfterTheirDelays) {
    auto& m = makeManager();
    // Half a second is included to show that the delay is not cut to whole seconds: it must come
    // out as 12500 ms.
    m.shortDelay = 12.5;
    frames(1);
    m.ShortNote(30);
    m.LongNote(31);
    ASSERT_TRUE(pending(30) && pending(31));
    EXPECT_EQ(pending(30)->notification.title, "Thanks for playing!");
    EXPECT_EQ(pending(30)->notification.body, "Hope you had fun!");
    EXPECT_EQ(pending(30)->notification.deliveryTime, clock->now() + 12500ms);
    EXPECT_EQ(pending(31)->notification.title, "Play again soon!");
    EXPECT_EQ(pending(31)->notification.body, "We miss you!");
    EXPECT_EQ(pending(31)->notification.deliveryTime, clock->now() + 60s);
    EXPECT_EQ(pending(31)->notification.group, "game_channel0");
    // Past the short note's 12.5 s but well short of the long note's 60 s, so exactly one of the
    // two is delivered.
    clock->advance(13s);
    frames(1);
    ASSERT_EQ(package().Delivered().size(), 1u);
    EXPECT_EQ(tw::notifications::idOf(package().Delivered()[0].entry), 30);
}

TEST_F(NotificationsTest, ASecondManagerRemovesItsWholeObjectAndTheFirstIsKept) {
    auto& first = makeManager();
    frames(1);
    // Something for the second manager to destroy: if its start-up ran its course and cleared the
    // schedule, this note would be lost.
    first.ShortNote(30);
    makeManager("Later");
    frames(2);
    EXPECT_EQ(NotificationManager::Instance(), &first);
    EXPECT_EQ(engine.find("Later"), nullptr);
    EXPECT_NE(pending(30), nullptr) << "the later one's start cancelled nothing";
}

// `now` is the local time at the start, the three numbers are the time of day asked for, and `due`
// is the local moment expected.
struct TimeOfDayCase {
    const char* name;
    LocalDateTime now;
    int hour, minute, second;
    LocalDateTime due;
};

// Takes both bases so that the parameterised test can use the fixture's clock, manager and
// lookups.
class TimesOfDay : public NotificationsTest, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(TimesOfDay, AreTodayUnlessAlreadyPast) {
    const TimeOfDayCase& c = GetParam();
    // First the calculation alone, so that a wrong date can be told apart from a fault in the
    // scheduling around it.
    EXPECT_EQ(NotificationInstance::NextTimeOfDay(c.now, c.hour, c.minute, c.second), c.due);

    // The same through a scene notification started at that moment.
    clock->setLocal(c.now);
    makeManager();
    // The parts pass through floats, which hold whole numbers of this size exactly.
    auto& n = makeInstance(TimeToTriggerType::FixTime, {static_cast<float>(c.hour), static_cast<float>(c.minute), static_cast<float>(c.second)});
    frames(1);
    EXPECT_EQ(n.notificationTimeToSend(), clock->fromLocal(c.due));
    // Uses `scheduled` rather than `pending`, because in the case where the time is due now the
    // notification is already delivered.
    ASSERT_NE(scheduled(20), nullptr);
    EXPECT_EQ(scheduled(20)->notification.deliveryTime, clock->fromLocal(c.due));
    EXPECT_EQ(scheduled(20)->notification.group, "game_channel0");
    // Due now: delivered at once, in the frame it was scheduled.
    EXPECT_EQ(pending(20) == nullptr, c.due == c.now);
}

// The very second still counts as today; one second later means tomorrow. 20:58:30 asked for at
// 20:59:00 is past although its seconds are the larger, so the time must be compared as a whole
// and not part by part. The other cases carry the next day over the end of a short and a long
// month, into 29 February and into a new year.
INSTANTIATE_TEST_SUITE_P(
    Rules, TimesOfDay,
    ::testing::Values(TimeOfDayCase{"ASecondBefore", {2025, 3, 10, 19, 59, 59}, 20, 0, 0, {2025, 3, 10, 20, 0, 0}},
                      TimeOfDayCase{"ASecondAfter", {2025, 3, 10, 20, 0, 1}, 20, 0, 0, {2025, 3, 11, 20, 0, 0}},
                      TimeOfDayCase{"TheVerySecond", {2025, 3, 10, 20, 0, 0}, 20, 0, 0, {2025, 3, 10, 20, 0, 0}},
                      TimeOfDayCase{"AMinuteEarlierInALaterHour", {2025, 3, 10, 20, 59, 0}, 20, 58, 30, {2025, 3, 11, 20, 58, 30}},
                      TimeOfDayCase{"TheMonthsLastDay", {2025, 4, 30, 21, 0, 0}, 20, 0, 0, {2025, 5, 1, 20, 0, 0}},
                      TimeOfDayCase{"TheLastDayOfALongMonth", {2025, 1, 31, 23, 59, 59}, 0, 0, 0, {2025, 2, 1, 0, 0, 0}},
                      TimeOfDayCase{"TheEndOfFebruaryInALeapYear", {2024, 2, 28, 21, 0, 0}, 20, 0, 0, {2024, 2, 29, 20, 0, 0}},
                      TimeOfDayCase{"TheYearsEnd", {2024, 12, 31, 22, 0, 0}, 8, 30, 0, {2025, 1, 1, 8, 30, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NotificationsTest, TimesOfDayAreOnTheLocalCalendar) {
    // Replaced and provided again before the manager is made, so that everything in this test
    // reads the shifted clock.
    clock = std::make_shared<tw::testing::ManualWallClock>(std::chrono::hours(-5));  // five hours behind UTC
    engine.provide<tw::WallClock>(clock);
    clock->set(std::chrono::sys_days{std::chrono::year{2025} / 3 / 11} + 1h);  // 20:00 the day before, locally
    makeManager();
    // One second after the local 20:00. Taken as UTC, where it is 01:00, the same time of day
    // would be more than 19 hours away.
    makeInstance(TimeToTriggerType::FixTime, {20, 0, 1});
    frames(1);
    ASSERT_NE(pending(20), nullptr);
    EXPECT_EQ(pending(20)->notification.deliveryTime, clock->now() + 1s);
}

TEST_F(NotificationsTest, ADelayTakesFractionsOfEachPart) {
    makeManager();
    auto& n = makeInstance(TimeToTriggerType::AdditiveTime, {1.5f, 0.5f, 2.25f}, NotificationChannel_type::ReminderToOpenGameChannel);
    // Set after the object has woken but before its first frame, which is early enough: the value
    // is read at the start and arrives as `reschedule`.
    n.doRepeat = true;
    frames(1);
    ASSERT_NE(pending(20), nullptr);
    // 1.5 hours are 5400 s, half a minute is 30 s and 2.25 s are 2250 ms, together 5432.25 s.
    // Rounding any part to a whole number would miss this.
    EXPECT_EQ(pending(20)->notification.deliveryTime, clock->now() + 5400s + 30s + 2250ms);
    EXPECT_EQ(pending(20)->notification.group, "reminder_channel1");
    EXPECT_TRUE(pending(20)->reschedule);
    EXPECT_EQ(pending(20)->notification.smallIcon, "icon_0");
}

TEST_F(NotificationsTest, ATimeOfDayThatIsNoneIsRefusedWithAnError) {
    makeManager();
    // Hours end at 23, so 24 is refused instead of being carried over to midnight of the next day.
    makeInstance(TimeToTriggerType::FixTime, {24, 0, 0}, NotificationChannel_type::DefaultChannel);
    frames(1);
    EXPECT_EQ(pending(20), nullptr);
    EXPECT_TRUE(logged(tw::LogLevel::Error, "24:0:0 is no time of day; nothing scheduled"));
}

TEST_F(NotificationsTest, TheLastIdAssignedStartsAt100) {
    // Nothing is stored yet, so this is the default. The setter below writes straight to the
    // preferences.
    EXPECT_EQ(NotificationInstance::lastIdAssigned(), 100);
    NotificationInstance::lastIdAssigned(120);
    EXPECT_EQ(engine.prefs().getInt("LastIdAssigned"), 120);
}

}  // namespace
