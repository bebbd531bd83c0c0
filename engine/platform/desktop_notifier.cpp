/*
 * Shows desktop notifications from a queue served by one worker thread. show() copies the
 * notification into the queue under the mutex and signals the worker, which takes one at a time
 * and delivers it with the lock released. Failures are logged, not returned to the caller.
 * openDesktopNotifier() creates the notifier only when a session bus seems present.
 */
#include <libnotify/notify.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/desktop_notifier.hpp"

namespace tw {

namespace {

/// Shows notifications on a worker thread; libnotify's calls wait for the daemon's answer.
class LibnotifyNotifier : public DesktopNotifier {
public:
    LibnotifyNotifier(std::string appName, std::shared_ptr<PlatformLog> log) : appName_(std::move(appName)), log_(std::move(log)) {
        worker_ = std::thread([this] { run(); });
    }
    // The worker leaves its loop only once the queue is empty, so the join waits until everything
    // queued has been tried.
    ~LibnotifyNotifier() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    void show(const DesktopNotification& n) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(n);
        }
        wake_.notify_one();
    }

private:
    void run() {
        bool ready = false;
        for (;;) {
            DesktopNotification n;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The predicate covers spurious wake-ups and signals sent before the worker began
                // to wait.
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) break;  // stopping, nothing left to show
                n = std::move(queue_.front());
                queue_.pop_front();
            }
            // Libnotify is started on the first notification. If that fails, this notification is
            // dropped and the next one tries again.
            if (!ready && !(ready = notify_init(appName_.c_str()))) {
                log_->warning("desktop notifications: libnotify cannot start");
                continue;
            }
            deliver(n);
        }
        if (ready) notify_uninit();
    }

    void deliver(const DesktopNotification& n) {
        NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.body.c_str(), n.icon.empty() ? nullptr : n.icon.c_str());
        notify_notification_set_urgency(shown, n.urgent ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            // The call can fail without filling in an error, hence the fallback text.
            log_->warning(std::string("desktop notifications: \"") + n.title + "\" not shown: " + (error != nullptr ? error->message : "no answer"));
            if (error != nullptr) g_error_free(error);
        }
        // Releases our reference whether or not the notification was shown.
        g_object_unref(G_OBJECT(shown));
    }

    std::string appName_;
    std::shared_ptr<PlatformLog> log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DesktopNotification> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace

// Checks only that an address is set or a "bus" entry exists, not that anything answers. With the
// error code, a failed file check counts as absent instead of throwing.
bool sessionBusPresent() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && *runtime != '\0' && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

std::shared_ptr<DesktopNotifier> openDesktopNotifier(const std::string& appName, std::shared_ptr<PlatformLog> log, std::string* why) {
    if (!sessionBusPresent()) {
        if (why) *why = "no session bus";
        return nullptr;
    }
    return std::make_shared<LibnotifyNotifier>(appName, std::move(log));
}

}  // namespace tw
