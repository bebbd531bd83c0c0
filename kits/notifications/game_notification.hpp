#pragma once
// A notification as the game fills it in, and a scheduled one.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tw::notifications {

using TimePoint = std::chrono::system_clock::time_point;

struct GameNotification {
    std::string title;
    std::string body;
    /// The channel it is posted on.
    std::string group;
    /// When it is due.
    TimePoint deliveryTime{};
    /// Names of icons packaged with the game (content/icons/NAME.png).
    std::string smallIcon;
    std::string largeIcon;
    /// Set by the game, or given by the manager when scheduled.
    std::optional<int> id;
    std::optional<int> badgeNumber;
};

struct PendingNotification {
    GameNotification notification;
    /// Delivered, it comes back the next day at the same time.
    bool reschedule = false;
};

/// The notification's id (the entry's, once scheduled).
inline int idOf(const PendingNotification& p) { return p.notification.id.value_or(0); }

nlohmann::json toJson(const PendingNotification& p);
/// The entry written by toJson; throws std::exception on a malformed one.
PendingNotification pendingFromJson(const nlohmann::json& j);

}  // namespace tw::notifications
