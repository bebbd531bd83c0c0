#pragma once
// A channel notifications are posted on: its id (a notification's group), the name and
// description people see in the system's settings, and how its notifications present
// themselves.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::notifications {

enum class ChannelStyle { Popup, Silent };
enum class ChannelImportance { Low, Default, High };
enum class LockScreenVisibility { Public, Private, Secret };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    ChannelStyle style = ChannelStyle::Popup;
    bool showsBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    /// Milliseconds: wait, vibrate, pause, vibrate, ...
    std::vector<long> vibrationPattern;
    ChannelImportance importance = ChannelImportance::Default;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

nlohmann::json toJson(const NotificationChannel& c);
/// The channel written by toJson; throws std::exception on a malformed one.
NotificationChannel channelFromJson(const nlohmann::json& j);

}  // namespace tw::notifications
