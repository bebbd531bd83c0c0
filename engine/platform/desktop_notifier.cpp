#include <libnotify/notify.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/desktop_notifier.hpp"
#include "engine/platform/shared_library.hpp"

namespace tw {

namespace {

/// The libnotify functions the notifier calls (with the two of glib and gobject it needs, found
/// through libnotify's own dependencies), opened when the first notifier is made: a run without
/// one (every headless run) maps none of libnotify, glib, gobject, gio and gdk-pixbuf.
struct Libnotify {
    decltype(&notify_init) init;
    decltype(&notify_uninit) uninit;
    decltype(&notify_notification_new) notification_new;
    decltype(&notify_notification_set_urgency) set_urgency;
    decltype(&notify_notification_show) show;
    decltype(&g_error_free) error_free;
    decltype(&g_object_unref) object_unref;
};

/// libnotify, opened once for the process by whichever thread asks first; null when it cannot
/// be loaded, with the reason in `why`. Kept to the end of the process, as glib's threads are.
const Libnotify* libnotify(std::string* why) {
    static const BoundLibrary<Libnotify>* const loaded = [] {
        auto* l = new BoundLibrary<Libnotify>(kLibnotifyFile);
        SharedLibrary& lib = l->library;
        Libnotify& a = l->api;
        const bool bound = lib.loaded() && lib.bind(a.init, "notify_init") && lib.bind(a.uninit, "notify_uninit") &&
                           lib.bind(a.notification_new, "notify_notification_new") &&
                           lib.bind(a.set_urgency, "notify_notification_set_urgency") && lib.bind(a.show, "notify_notification_show") &&
                           lib.bind(a.error_free, "g_error_free") && lib.bind(a.object_unref, "g_object_unref");
        if (!bound) l->error = "libnotify cannot be loaded: " + lib.error();
        return l;
    }();
    return loaded->get(why);
}

/// Shows notifications on a worker thread; libnotify's calls wait for the daemon's answer.
class LibnotifyNotifier : public DesktopNotifier {
public:
    LibnotifyNotifier(const Libnotify& notify, std::string appName, std::shared_ptr<PlatformLog> log)
        : notify_(notify), appName_(std::move(appName)), log_(std::move(log)) {
        worker_ = std::thread([this] { run(); });
    }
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
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) break;  // stopping, nothing left to show
                n = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!ready && !(ready = notify_.init(appName_.c_str()))) {
                log_->warning("desktop notifications: libnotify cannot start");
                continue;
            }
            deliver(n);
        }
        if (ready) notify_.uninit();
    }

    void deliver(const DesktopNotification& n) {
        NotifyNotification* shown = notify_.notification_new(n.title.c_str(), n.body.c_str(), n.icon.empty() ? nullptr : n.icon.c_str());
        notify_.set_urgency(shown, n.urgent ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        if (!notify_.show(shown, &error)) {
            log_->warning(std::string("desktop notifications: \"") + n.title + "\" not shown: " + (error != nullptr ? error->message : "no answer"));
            if (error != nullptr) notify_.error_free(error);
        }
        notify_.object_unref(shown);
    }

    const Libnotify& notify_;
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
    const Libnotify* notify = libnotify(why);
    if (notify == nullptr) return nullptr;
    return std::make_shared<LibnotifyNotifier>(*notify, appName, std::move(log));
}

}  // namespace tw
