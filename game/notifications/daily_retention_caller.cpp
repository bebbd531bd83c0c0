/*
 * Schedules a fixed table of reminders through the notification manager at start. It stops early
 * for a duplicate, a missing manager or an uninitialised package, and a standard exception ends in
 * an error log instead of leaving start.
 */
#include "game/notifications/daily_retention_caller.hpp"

#include <exception>

#include "game/notifications/notification_manager.hpp"
#include "game/util/debug_log_extensions.hpp"

const DailyRetentionCaller::Reminder DailyRetentionCaller::kReminders[3] = {
    {3, 43200, "We miss you!", "You've been away for 12 hours"},
    {4, 82800, "We miss you!", "You've been away for 1 day"},
    {5, 600000, "We miss you!", "You've been away for 7 day"},
};

void DailyRetentionCaller::start() {
    if (duplicate()) return;
    try {
        NotificationManager* notifications = NotificationManager::Instance();
        if (notifications == nullptr || !notifications->PackageInitialized()) return;
        // An exception part way through leaves the later reminders unscheduled.
        for (const Reminder& r : kReminders) notifications->RetentionReminderTest(r.delay, r.title, r.body, r.id);
    } catch (const std::exception& e) {
        DebugLogExtensions::LogError(e.what(), false);
    }
}
