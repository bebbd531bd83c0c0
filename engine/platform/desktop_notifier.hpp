#pragma once
// Notifications shown by the desktop's notification service (freedesktop.org notifications over
// the session bus, through libnotify). Showing is handed to a thread of its own, so a slow or
// absent notification daemon never holds up a frame; what the daemon answers is logged.
#include <memory>
#include <string>

namespace tw {

class PlatformLog;

struct DesktopNotification {
    std::string title;
    std::string body;
    /// An icon file's path or a themed icon's name; empty for none.
    std::string icon;
    /// Shown until the user closes it (urgent), or for the daemon's usual time.
    bool urgent = false;
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    /// Asks the desktop to show `n`; returns at once.
    virtual void show(const DesktopNotification& n) = 0;
};

/// True when the environment names a session bus (DBUS_SESSION_BUS_ADDRESS), or the user's
/// runtime directory holds one.
bool sessionBusPresent();

/// The soname of libnotify, opened (with glib and gobject) when the first notifier is made.
inline constexpr const char* kLibnotifyFile = "libnotify.so.4";

/// A notifier that shows through libnotify as `appName`, or null (the reason in `why`) when there
/// is no session bus or libnotify cannot be loaded.
std::shared_ptr<DesktopNotifier> openDesktopNotifier(const std::string& appName, std::shared_ptr<PlatformLog> log, std::string* why);

}  // namespace tw
