#pragma once
// The schedule a notifications manager keeps: its channels and the pending notifications, in a
// file of the data directory (notifications.json) that every change rewrites whole and
// atomically, so it survives the game's exit and never holds half a change. A file that cannot
// be read is set aside (notifications.json.bad) rather than overwritten.
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "kits/notifications/game_notification.hpp"
#include "kits/notifications/notification_channel.hpp"

namespace tw::notifications {

/// The schedule file's name in the data directory.
inline constexpr const char* kScheduleFile = "notifications.json";

struct NotificationSchedule {
    std::vector<NotificationChannel> channels;
    /// In the order scheduled; entries keep their place in memory while they are pending.
    std::list<PendingNotification> pending;

    /// The whole schedule as the file holds it.
    nlohmann::json toJson() const;
    /// Reads `file`: an empty schedule when there is none. A file that is not a schedule is
    /// renamed to FILE.bad (unless `setAsideBadFile` is false: readers that only look) and
    /// `problem` says so; single entries that are not well-formed are left out and named in
    /// `problem`.
    static NotificationSchedule load(const std::filesystem::path& file, std::string* problem, bool setAsideBadFile = true);
    /// Writes the schedule to `file` atomically; false with the reason in `error`.
    bool save(const std::filesystem::path& file, std::string* error) const;
};

}  // namespace tw::notifications
