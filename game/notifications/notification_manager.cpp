/*
 * Four calls in order make this component work: awake() finds the package's manager, start()
 * initialises it with the channels and clears pending notifications, and the note methods then
 * schedule through SendNotification. The note methods turn a delay into a calendar time with
 * fromNow and differ in texts, channel and icons. An instance that KeptInstance marks as a
 * duplicate skips the work of awake() and start().
 */
#include "game/notifications/notification_manager.hpp"

#include <chrono>

#include "engine/platform/wall_clock.hpp"

std::vector<tw::notifications::NotificationChannel> NotificationManager::Channels() {
    using namespace tw::notifications;
    // The channels share every setting below and differ only in id, name and description, so a
    // change here reaches all of them.
    const auto channel = [](const char* id, const char* name, const char* description) {
        NotificationChannel c;
        c.id = id;
        c.name = name;
        c.description = description;
        c.style = ChannelStyle::Popup;
        c.showsBadge = true;
        c.enableLights = false;
        c.enableVibration = true;
        c.vibrationPattern = {0, 400, 200, 400};
        c.importance = ChannelImportance::Default;
        c.lockScreenVisibility = LockScreenVisibility::Public;
        return c;
    };
    // The digits in the ids do not give the order: news_channel2 is registered before
    // reminder_channel1.
    return {channel(ChannelId, "Game Alerts", "Game notifications"), channel(NewsChannelId, "News", "News and Events"),
            channel(ReminderChannelId, "Reminders", "Reminder notifications")};
}

void NotificationManager::awake() {
    KeptInstance::awake();
    // A reference already set in the scene is kept; the lookup on this object is only the
    // fallback.
    if (duplicate()) return;
    if (!manager) manager = gameObject().getComponent<tw::notifications::LocalNotificationsManager>();
}

void NotificationManager::start() {
    // Without this return, a second instance arriving with a later scene would cancel what is
    // pending again.
    if (duplicate()) return;
    if (manager->Initialize(Channels())) manager->CancelAllNotifications();
}

// The reference is tested first, so an unset manager answers false instead of being dereferenced.
bool NotificationManager::PackageInitialized() const { return manager && manager->Initialized(); }

void NotificationManager::SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime, int uniqueId,
                                           std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    std::optional<tw::notifications::GameNotification> n = manager->CreateNotification();
    // No notification means nothing is scheduled, and the caller is not told.
    if (!n) return;
    n->title = title;
    n->body = body;
    // The channel travels in the group field, so an empty channelId becomes game_channel0 here.
    n->group = channelId.empty() ? ChannelId : channelId;
    n->deliveryTime = deliveryTime;
    n->smallIcon = smallIcon;
    n->largeIcon = largeIcon;
    n->id = uniqueId;
    if (badgeNumber) n->badgeNumber = *badgeNumber;
    // The notification is moved into the schedule call, so n must not be used afterwards. The
    // reschedule flag is set on what that call returns.
    manager->SetReschedule(manager->ScheduleNotification(std::move(*n)), reschedule);
}

NotificationManager::TimePoint NotificationManager::fromNow(double seconds) const {
    // The clock counts whole ticks, so fractional seconds need an explicit cast, which drops
    // anything smaller than a tick. For example, 2.5 becomes 2500 milliseconds' worth of ticks.
    return tw::wallClock(engine()).now() +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

void NotificationManager::RetentionReminderTest(double seconds, std::string _title, std::string _body, int unique_id) {
    SendNotification(_title, _body, fromNow(seconds), unique_id, std::nullopt, false, ReminderChannelId, retentionIconName, retentionLargeIconName);
}

void NotificationManager::ShortNote(int unique_id) {
    SendNotification("Thanks for playing!", "Hope you had fun!", fromNow(shortDelay), unique_id, std::nullopt, false, ChannelId, smallIconName,
                     largeIconName);
}

void NotificationManager::LongNote(int unique_id) {
    SendNotification("Play again soon!", "We miss you!", fromNow(longDelay), unique_id, std::nullopt, false, ChannelId, smallIconName,
                     largeIconName);
}

void NotificationManager::describe(tw::TypeBuilder<NotificationManager>& t) {
    t.field("manager", &NotificationManager::manager)
        .field("shortDelay", &NotificationManager::shortDelay)
        .field("longDelay", &NotificationManager::longDelay)
        .field("retentionIconName", &NotificationManager::retentionIconName)
        .field("retentionLargeIconName", &NotificationManager::retentionLargeIconName)
        .op("RetentionReminderTest", &NotificationManager::RetentionReminderTest)
        .op("ShortNote", &NotificationManager::ShortNote)
        .op("LongNote", &NotificationManager::LongNote);
}
