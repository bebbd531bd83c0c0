#pragma once
// The notifications package's manager component: it registers the game's channels, keeps the
// schedule of pending notifications in the data directory (see NotificationSchedule) and, while
// the game runs, delivers each one when the calendar clock reaches its time: shown by the
// desktop's notification service where there is one (a window with a session bus), and recorded
// either way (the state dump's "notifications" section).
//
// Changes reach the file once per frame (at the end of the frame's late update, and when the
// manager goes), so a launch that schedules several notifications writes the file once.
//
// Ids are the game's to choose; a notification scheduled with the id of a pending one replaces
// it. Notifications that fell due while the game was not running are not shown late: the next
// start records them as missed, and those that come back daily move on to their next day.
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "kits/notifications/game_notification.hpp"
#include "kits/notifications/notification_channel.hpp"

namespace tw::notifications {

/// A notification that came due, as recorded.
struct DeliveredNotification {
    PendingNotification entry;
    TimePoint deliveredAt{};
    /// Handed to the desktop's notification service (false: recorded only).
    bool shown = false;
    /// Fell due while the game was not running, so it was never delivered.
    bool missed = false;
};

class LocalNotificationsManager : public Component {
    TW_COMPONENT(LocalNotificationsManager, Component)
public:
    /// The newest deliveries kept in the record.
    static constexpr std::size_t kRecordLength = 100;

    /// Registers `channels` (those without an id are left out) and opens the schedule of the
    /// data directory (in memory only without one). True once ready.
    bool Initialize(std::vector<NotificationChannel> channels);
    bool Initialized() const { return initialized_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    /// A notification to fill in, or nothing before Initialize.
    std::optional<GameNotification> CreateNotification() const;
    /// Schedules `n` (an id given when it has none) and returns its entry, valid while it is
    /// pending. Nothing happens before Initialize: the returned entry is then not pending.
    const PendingNotification& ScheduleNotification(GameNotification n);
    /// Whether the pending `entry` comes back a day after each delivery.
    void SetReschedule(const PendingNotification& entry, bool reschedule);
    /// Removes the pending notification with `id`, if any.
    void CancelNotification(int id);
    /// Removes every pending notification.
    void CancelAllNotifications();

    /// Pending notifications, in the order scheduled.
    const std::list<PendingNotification>& Pending() const { return pending_; }
    /// The newest deliveries and missed notifications, oldest first.
    const std::vector<DeliveredNotification>& Delivered() const { return delivered_; }

    /// Delivers what is due by the calendar clock's now (update does it every frame).
    void DeliverDue();
    /// Writes the schedule file now when something changed since it was last written.
    void Flush();

protected:
    void update() override;
    void lateUpdate() override { Flush(); }
    void onDestroy() override { Flush(); }

private:
    void save() { dirty_ = true; }
    void record(DeliveredNotification d);
    const NotificationChannel* channel(const std::string& id) const;
    nlohmann::json dump() const;

    bool initialized_ = false;
    bool dirty_ = false;
    std::string file_;  // empty: in memory only
    std::vector<NotificationChannel> channels_;
    std::list<PendingNotification> pending_;
    std::vector<DeliveredNotification> delivered_;
    PendingNotification unscheduled_;  // what ScheduleNotification returns before Initialize
};

}  // namespace tw::notifications
