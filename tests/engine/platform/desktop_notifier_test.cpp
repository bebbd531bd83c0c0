// The desktop's notifications over a session bus: a private bus (dbus-daemon) with a stand-in
// notification daemon on it receives what the notifier shows, from the notifier's own thread;
// without a session bus there is no notifier. Skipped where dbus-daemon is not installed.
#include "engine/platform/desktop_notifier.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.hpp"

namespace tw::testing {
namespace {

/// An environment variable set for the test's lifetime, then restored.
class ScopedEnv {
public:
    // The old value is copied into a string before the change, because the pointer getenv returns
    // may not survive a setenv of the same name. A null `value` means the variable is absent while
    // the object lives.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = std::string(old);
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as an empty string,
    // which programs can tell apart from unset.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Kept as a pointer, not copied, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

/// A session bus of the test's own: a dbus-daemon child process, ended and reaped by its id.
struct PrivateBus {
    std::string address;
    pid_t pid = 0;

    // The child inherits the pipe's write end and is told its number, so with fds[1] == 4 it gets
    // `--print-address=4` and writes the bus address there. The parent reads up to the newline,
    // which also makes it wait until the bus has an address to give.
    static std::optional<PrivateBus> start() {
        int fds[2];
        if (::pipe(fds) != 0) return std::nullopt;
        const std::string printAddress = "--print-address=" + std::to_string(fds[1]);
        const pid_t child = ::fork();
        if (child < 0) return std::nullopt;
        if (child == 0) {
            ::close(fds[0]);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", printAddress.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent's own write end is closed by now. Otherwise the read loop would never see end
        // of file when the child exits without printing, as it does with 127 if the exec fails.
        PrivateBus bus;
        // Set before anything can return, so that the destructor ends and reaps the child on the
        // path without an address too.
        bus.pid = child;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') bus.address += c;
        ::close(fds[0]);
        if (bus.address.empty()) return std::nullopt;
        return bus;
    }
    ~PrivateBus() {
        // 0 marks an object without a child, either never started or moved from. The guard
        // matters: kill with pid 0 would signal the test's whole process group.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    PrivateBus() = default;
    // The source's pid becomes 0, so that one object alone ends the child when start() hands its
    // bus over in the optional.
    PrivateBus(PrivateBus&& o) noexcept : address(std::move(o.address)), pid(std::exchange(o.pid, 0)) {}
};

// GDBus checks incoming calls against this description before they reach onCall, so the argument
// order here must agree with the child indexes and types read there.
const char* const kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

/// A notification daemon that answers on `address` and remembers what it was asked to show.
class StandInDaemon {
public:
    struct Shown {
        std::string app, summary, body;
    };

    // The thread starts in the body, when the members declared after `thread_` exist, since run()
    // uses them. The wait ends as soon as run() reports either outcome; after 10 s without one,
    // ready() still says false.
    explicit StandInDaemon(const std::string& address) : address_(address) {
        thread_ = std::thread([this] { run(); });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ready_ || failed_; });
    }
    ~StandInDaemon() {
        if (loop_ != nullptr) g_main_loop_quit(loop_);
        thread_.join();
    }
    bool ready() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ready_;
    }
    /// What was shown first, waiting up to 10 s for it.
    std::optional<Shown> firstShown() {
        // The predicate is tested before sleeping, so a notification that came earlier is found at
        // once. The result is a copy, usable after the lock is gone.
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return !shown_.empty(); });
        if (shown_.empty()) return std::nullopt;
        return shown_.front();
    }

private:
    // Runs on the daemon's thread, from the loop in run(). `self` is the user data given when the
    // object was registered.
    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
                       GDBusMethodInvocation* invocation, gpointer self) {
        auto* d = static_cast<StandInDaemon*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // "&s" lends a pointer into `params` instead of allocating, so nothing is freed here;
            // push_back below copies the texts into strings before the call's parameters go away.
            g_variant_get_child(params, 0, "&s", &app);
            g_variant_get_child(params, 1, "u", &replaces);
            g_variant_get_child(params, 2, "&s", &icon);
            g_variant_get_child(params, 3, "&s", &summary);
            g_variant_get_child(params, 4, "&s", &body);
            {
                std::lock_guard<std::mutex> lock(d->mutex_);
                d->shown_.push_back({app, summary, body});
            }
            d->changed_.notify_all();
            // Notify must answer with a notification id; each one gets 1, as the tests do not tell
            // them apart.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
        } else if (name == "GetCapabilities") {
            // "^as" takes a C array of strings and finds its end by the null pointer.
            const gchar* caps[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "stand-in", "tidewater tests", "1", "1.2"));
        } else {
            // CloseNotification has no out arguments, and a null value sends an empty reply, so
            // the caller does not wait for a timeout.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    void run() {
        // The context becomes this thread's default before the connection is made and the object
        // registered, because GDBus delivers method calls to the context that was the default at
        // registration. The loop below runs that same context.
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address_.c_str(), static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        GDBusNodeInfo* node = bus != nullptr ? g_dbus_node_info_new_for_xml(kIntrospection, &error) : nullptr;
        const GDBusInterfaceVTable vtable{&StandInDaemon::onCall, nullptr, nullptr, {}};
        guint object = 0;
        // Each step runs only if the one before it succeeded, so at most one of them sets `error`,
        // and a single free is enough.
        if (node != nullptr)
            object = g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this, nullptr, &error);
        GVariant* owned = nullptr;
        // The name is requested after the object is registered, so that a client that finds the
        // name also finds the object behind it.
        if (object != 0)
            owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
                                                nullptr, &error);
        if (error != nullptr) g_error_free(error);
        // Created before ready_ is published, so that a thread that has seen ready_ under the
        // mutex also sees the loop.
        loop_ = g_main_loop_new(context, FALSE);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ready_ = owned != nullptr;
            failed_ = !ready_;
        }
        changed_.notify_all();
        if (owned != nullptr) {
            g_variant_unref(owned);
            g_main_loop_run(loop_);
        }
        if (object != 0) g_dbus_connection_unregister_object(bus, object);
        if (node != nullptr) g_dbus_node_info_unref(node);
        if (bus != nullptr) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    std::string address_;
    std::thread thread_;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    // Signals both the outcome of the start and each notification; the mutex guards ready_,
    // failed_ and shown_.
    std::condition_variable changed_;
    bool ready_ = false, failed_ = false;
    std::vector<Shown> shown_;
};

// The daemon must own its name before the notifier opens, hence the ready() check first. Locals go
// in reverse order: the daemon leaves the bus, the variable is restored, and then the bus process
// ends.
TEST(DesktopNotifier, ShowsThroughTheNotificationDaemonOnTheSessionBus) {
    if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0) GTEST_SKIP() << "dbus-daemon is not installed";
    auto bus = PrivateBus::start();
    ASSERT_TRUE(bus) << "dbus-daemon did not start";
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus->address.c_str());
    StandInDaemon daemon(bus->address);
    ASSERT_TRUE(daemon.ready());

    auto log = std::make_shared<PlatformLog>(100, false);
    std::string why;
    {
        std::shared_ptr<DesktopNotifier> notifier = openDesktopNotifier("Tidewater", log, &why);
        ASSERT_TRUE(notifier) << why;
        notifier->show({"We miss you!", "You've been away for 12 hours", "", false});
        const auto shown = daemon.firstShown();
        ASSERT_TRUE(shown) << "the daemon was not asked";
        EXPECT_EQ(shown->app, "Tidewater");
        EXPECT_EQ(shown->summary, "We miss you!");
        EXPECT_EQ(shown->body, "You've been away for 12 hours");
    }  // the notifier's thread ends with it
    // Checked after the inner scope, so that a warning logged by the notifier's thread while it
    // winds down would be found as well.
    EXPECT_FALSE(log->contains(LogLevel::Warning, "not shown"));
}

TEST(DesktopNotifier, WithoutASessionBusThereIsNone) {
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    // Unsetting the address is not enough: a session bus can also be found as a socket named `bus`
    // in the runtime directory, so that is pointed at a folder that does not exist.
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    EXPECT_FALSE(sessionBusPresent());
    std::string why;
    EXPECT_EQ(openDesktopNotifier("Tidewater", std::make_shared<PlatformLog>(10, false), &why), nullptr);
    EXPECT_EQ(why, "no session bus");
}

}  // namespace
}  // namespace tw::testing
