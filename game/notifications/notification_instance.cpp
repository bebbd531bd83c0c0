/*
 * Works out when a placed notification is due and hands it to the notification manager. start
 * picks the channel, computes the time by one of two paths, stores it and then sends; an invalid
 * time of day ends it before anything is stored, and without a manager the time is kept but
 * nothing is scheduled. NextTimeOfDay works on plain local date fields, so start converts the
 * clock's time to local before the call and back afterwards.
 */
#include "game/notifications/notification_instance.hpp"

#include <chrono>
#include <cmath>

#include "engine/loop/engine.hpp"
#include "engine/platform/wall_clock.hpp"
#include "game/notifications/notification_keys.hpp"

int NotificationInstance::lastIdAssigned() { return tw::Engine::current().prefs().getInt(NotificationKeys::LastIdAssigned, 100); }

void NotificationInstance::lastIdAssigned(int id) { tw::Engine::current().prefs().setInt(NotificationKeys::LastIdAssigned, id); }

const char* NotificationInstance::ChannelOf(NotificationChannel_type type) {
    switch (type) {
        case NotificationChannel_type::DailyRewardChannel: return NotificationManager::ChannelId;
        case NotificationChannel_type::ReminderToOpenGameChannel: return NotificationManager::ReminderChannelId;
        case NotificationChannel_type::DefaultChannel: break;
    }
    // The default type leaves the switch and ends here, as would a value outside the enum, so
    // every input gets a channel.
    return NotificationManager::NewsChannelId;
}

tw::LocalDateTime NotificationInstance::NextTimeOfDay(const tw::LocalDateTime& now, int hour, int minute, int second) {
    tw::LocalDateTime at = now;
    at.hour = hour;
    at.minute = minute;
    at.second = second;
    // Seconds since midnight let two times compare as one number: 09:30:00 is 34200.
    const auto moment = [](const tw::LocalDateTime& t) { return (t.hour * 60 + t.minute) * 60 + t.second; };
    if (moment(at) < moment(now)) {
        using namespace std::chrono;
        // Adding the day through sys_days carries over the ends of months and years: 31 December
        // 2024 becomes 1 January 2025.
        const year_month_day next{sys_days{year{now.year} / month{static_cast<unsigned>(now.month)} / day{static_cast<unsigned>(now.day)}} + days{1}};
        at.year = static_cast<int>(next.year());
        at.month = static_cast<int>(static_cast<unsigned>(next.month()));
        at.day = static_cast<int>(static_cast<unsigned>(next.day()));
    }
    return at;
}

void NotificationInstance::start() {
    _channelId = ChannelOf(notificationChannel_Type);
    const tw::WallClock& clock = tw::wallClock(engine());
    const glm::vec3 t = timeInHoursAndMinutesAndSeconds;
    if (timeToTriggerType == TimeToTriggerType::AdditiveTime) {
        // Hours 1.5, minutes 10 and seconds 0 give (1.5 × 60 + 10) × 60 = 6000 seconds.
        const double seconds = (static_cast<double>(t.x) * 60.0 + t.y) * 60.0 + t.z;
        notificationTimeToSend_ = clock.now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    } else {
        // The casts cut fractions off towards zero before the range check, so 23.9 hours counts as
        // 23 and -0.5 passes as 0.
        const int hour = static_cast<int>(t.x), minute = static_cast<int>(t.y), second = static_cast<int>(t.z);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
            engine().log().error("NotificationInstance on " + gameObject().path() + ": " + std::to_string(hour) + ":" + std::to_string(minute) +
                                 ":" + std::to_string(second) + " is no time of day; nothing scheduled");
            return;
        }
        notificationTimeToSend_ = clock.fromLocal(NextTimeOfDay(clock.toLocal(clock.now()), hour, minute, second));
    }
    NotificationManager* notifications = NotificationManager::Instance();
    if (notifications == nullptr) return;
    notifications->SendNotification(notificationTitle, notificationSubtitleText, notificationTimeToSend_, uniqueId, std::nullopt, doRepeat, _channelId,
                                    NotificationManager::smallIconName, NotificationManager::largeIconName);
}

void NotificationInstance::describe(tw::TypeBuilder<NotificationInstance>& t) {
    // The numbers beside the enum names repeat the enumerators' values in the header, so the two
    // have to change together.
    t.field("uniqueId", &NotificationInstance::uniqueId)
        .field("timeInHoursAndMinutesAndSeconds", &NotificationInstance::timeInHoursAndMinutesAndSeconds)
        .field("timeToTriggerType", &NotificationInstance::timeToTriggerType, {{"AdditiveTime", 0}, {"FixTime", 1}})
        .field("notificationChannel_Type", &NotificationInstance::notificationChannel_Type,
               {{"DailyRewardChannel", 0}, {"ReminderToOpenGameChannel", 1}, {"DefaultChannel", 2}})
        .field("doRepeat", &NotificationInstance::doRepeat)
        .field("notificationTitle", &NotificationInstance::notificationTitle)
        .field("notificationSubtitleText", &NotificationInstance::notificationSubtitleText);
}
