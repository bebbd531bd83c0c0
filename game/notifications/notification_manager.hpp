#pragma once
// The game's notifications: it registers the three channels with the notifications package (the
// manager component on its own object), clears what an earlier launch left pending, and
// schedules notifications for the retention reminders, the short and long notes and the scene's
// NotificationInstance components. One instance is kept across scenes.
#include <optional>
#include <string>
#include <vector>

#include "game/notifications/kept_instance.hpp"
#include "kits/notifications/local_notifications_manager.hpp"

class NotificationManager : public KeptInstance<NotificationManager> {
    TW_COMPONENT(NotificationManager, KeptInstance<NotificationManager>)
public:
    using TimePoint = tw::notifications::TimePoint;

    /// The channels, registered in this order.
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    /// The icons of every notification but the retention reminders.
    static inline std::string smallIconName = "icon_0";
    static inline std::string largeIconName = "icon_1";

    /// The package's manager; the one on this object when not set.
    tw::Ref<tw::notifications::LocalNotificationsManager> manager;
    /// Delays of ShortNote and LongNote, in seconds.
    double shortDelay = 10;
    double longDelay = 60;
    /// The icons of the retention reminders.
    std::string retentionIconName = "icon_0";
    std::string retentionLargeIconName = "icon_1";

    /// The three channels with their settings, in the order registered.
    static std::vector<tw::notifications::NotificationChannel> Channels();

    /// True when the package is there and initialised.
    bool PackageInitialized() const;
    /// Schedules one notification: on `channelId` ("game_channel0" when empty), due at
    /// `deliveryTime`, with the badge only when one is given. Nothing when the package yields no
    /// notification (it is not initialised).
    void SendNotification(const std::string& title, const std::string& body, TimePoint deliveryTime, int uniqueId,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId, const std::string& smallIcon,
                          const std::string& largeIcon);
    /// A reminder `seconds` from now on the reminder channel with the retention icons.
    void RetentionReminderTest(double seconds, std::string _title, std::string _body, int unique_id);
    /// "Thanks for playing!" after shortDelay seconds.
    void ShortNote(int unique_id);
    /// "Play again soon!" after longDelay seconds.
    void LongNote(int unique_id);

    static void describe(tw::TypeBuilder<NotificationManager>& t);

protected:
    void awake() override;
    /// Registers the channels and initialises the package; once it is, cancels everything the
    /// app had pending.
    void start() override;

private:
    /// `seconds` from now on the calendar clock.
    TimePoint fromNow(double seconds) const;
};
