#pragma once
// One notification a scene designer places: at start it works out its delivery time on the
// device's local clock, after a delay (AdditiveTime) or at a time of day (FixTime: today, or
// the next day when that moment of today is already past; the very same second is not past),
// and schedules it through the notification manager on the channel of its type.
#include <glm/vec3.hpp>
#include <string>

#include "engine/platform/wall_clock.hpp"
#include "engine/scene/component.hpp"
#include "game/notifications/notification_manager.hpp"

enum class TimeToTriggerType { AdditiveTime = 0, FixTime = 1 };
enum class NotificationChannel_type { DailyRewardChannel = 0, ReminderToOpenGameChannel = 1, DefaultChannel = 2 };

class NotificationInstance : public tw::Component {
    TW_COMPONENT(NotificationInstance, tw::Component)
public:
    int uniqueId = 0;
    /// Hours, minutes and seconds: the delay (fractions allowed), or the time of day (whole
    /// numbers taken).
    glm::vec3 timeInHoursAndMinutesAndSeconds{0.0f};
    TimeToTriggerType timeToTriggerType = TimeToTriggerType::AdditiveTime;
    NotificationChannel_type notificationChannel_Type = NotificationChannel_type::DailyRewardChannel;
    /// Comes back every day after its delivery.
    bool doRepeat = false;
    std::string notificationTitle;
    std::string notificationSubtitleText;

    /// "LastIdAssigned", default 100 (no flow of the game reads or writes it).
    static int lastIdAssigned();
    static void lastIdAssigned(int id);

    /// The channel of `type`.
    static const char* ChannelOf(NotificationChannel_type type);
    /// The delivery time of a FixTime notification for `hour`:`minute`:`second` when the local
    /// clock shows `now`: today, or the next calendar day when that moment is past.
    static tw::LocalDateTime NextTimeOfDay(const tw::LocalDateTime& now, int hour, int minute, int second);

    /// The delivery time worked out at start (for the state and tests).
    NotificationManager::TimePoint notificationTimeToSend() const { return notificationTimeToSend_; }

    static void describe(tw::TypeBuilder<NotificationInstance>& t);

protected:
    void start() override;

private:
    NotificationManager::TimePoint notificationTimeToSend_{};
    std::string _channelId;
};
