#pragma once
// The retention reminders: at every launch (the start of the kept instance), once the
// notification manager has initialised the package and cleared what was pending, three
// "We miss you!" reminders are scheduled from now, after 12 hours, 23 hours and 600,000 seconds.
// Each launch thus moves them on, and they show only when the player stays away that long.
#include "game/notifications/kept_instance.hpp"

class DailyRetentionCaller : public KeptInstance<DailyRetentionCaller> {
    TW_COMPONENT(DailyRetentionCaller, KeptInstance<DailyRetentionCaller>)
public:
    /// The reminders: id, delay in seconds, title and body, in the order scheduled.
    struct Reminder {
        int id;
        double delay;
        const char* title;
        const char* body;
    };
    static const Reminder kReminders[3];

protected:
    /// Schedules the reminders when the package is initialised; nothing otherwise.
    void start() override;
};
