/*
 * Sends exceptions and the crash reports of earlier runs as events through the analytics event
 * log. Construction installs the crash handler and subscribes to engine errors, but nothing is
 * sent until ready() holds, which takes both the collection switch and a default app. Uncaught
 * errors and explicit calls share recordException, and with it the breadcrumbs and the limit per
 * run.
 */
#include "kits/firebase/crashlytics.hpp"

#include "engine/loop/engine.hpp"
#include "kits/crashhandler/crash_handler.hpp"
#include "kits/crashhandler/crash_report.hpp"
#include "kits/eventlog/analytics_event_log.hpp"
#include "kits/firebase/firebase_sdk.hpp"

namespace {
constexpr const char* kService = "Crashlytics";
constexpr std::size_t kBreadcrumbs = 32;
// A game that fails the same step every frame would otherwise send an exception per frame.
constexpr int kExceptionsPerRun = 100;
}  // namespace

Crashlytics::Crashlytics(FirebaseSdk& sdk, AnalyticsEventLog& log, std::optional<std::filesystem::path> crashFolder, std::string version)
    : sdk_(sdk), log_(log), crashFolder_(std::move(crashFolder)) {
    if (crashFolder_) {
        CrashHandler::install(*crashFolder_, version);
        ownsHandler_ = true;
    }
    // The destructor does not remove this callback, so it checks the weak pointer before using
    // this. The fatal flag is read when the error occurs, so a later change of the setting counts.
    sdk_.engine().onError([this, alive = std::weak_ptr<int>(alive_)](const std::string& message) {
        if (!alive.expired()) recordException("uncaught exception", message, uncaughtFatal_);
    });
}

Crashlytics::~Crashlytics() {
    // Expires the weak pointer held by the error callback, which from then on does nothing.
    alive_.reset();
    if (ownsHandler_) CrashHandler::uninstall();
}

bool Crashlytics::ready() const { return collection_ && sdk_.defaultInstance() != nullptr; }

void Crashlytics::setCrashlyticsCollectionEnabled(bool enabled) {
    collection_ = enabled;
    // Pending reports are sent from here only, so the default app must exist by the time
    // collection is switched on.
    if (ready()) sendPendingReports();
}

void Crashlytics::recordException(const std::string& type, const std::string& message, bool fatal) {
    if (!ready() || exceptionsRecorded_ > kExceptionsPerRun) return;
    // The 101st exception raises the count to 101 and logs the warning; later ones return at the
    // check above, so it is logged once.
    if (++exceptionsRecorded_ > kExceptionsPerRun) {
        sdk_.engine().log().warning("Crashlytics: 100 exceptions recorded in this run; no more are sent");
        return;
    }
    nlohmann::ordered_json parameters = {{"type", type}, {"message", message}, {"fatal", fatal}};
    parameters["breadcrumbs"] = nlohmann::ordered_json(std::vector<std::string>(breadcrumbs_.begin(), breadcrumbs_.end()));
    if (log_.send(kService, "exception", std::move(parameters))) ++exceptionsSent_;
    // Cleared even when the event was dropped, since the recorded event already carries them.
    // Exceptions turned away earlier leave them for the next one.
    breadcrumbs_.clear();
}

void Crashlytics::log(std::string message) {
    breadcrumbs_.push_back(std::move(message));
    if (breadcrumbs_.size() > kBreadcrumbs) breadcrumbs_.pop_front();
}

void Crashlytics::sendPendingReports() {
    if (!crashFolder_) return;
    tw::PlatformLog& platformLog = sdk_.engine().log();
    for (const CrashReport& report : pendingCrashReports(*crashFolder_)) {
        nlohmann::ordered_json parameters = {{"fatal", true},
                                             {"reason", report.reason},
                                             {"version", report.version},
                                             {"crashedAt", report.time},
                                             {"report", report.file.filename().string()},
                                             {"complete", report.complete},
                                             {"backtrace", report.frames}};
        // Stops at the first report that is not sent. It and the later ones have not been moved
        // yet, so they are still pending.
        if (!log_.send(kService, "crash", std::move(parameters))) return;  // kept for a later launch
        ++reportsSent_;
        // Moved only after sending, so that a dropped report is not filed as sent. A failed move
        // is logged and the loop goes on.
        if (std::string error = markCrashReportSent(report); !error.empty()) platformLog.warning("Crashlytics: " + error);
        const std::filesystem::path kept = report.file.parent_path() / "sent" / report.file.filename();
        platformLog.info("Crashlytics: reported the crash of an earlier run (" + report.reason + "): " + kept.string());
    }
}

nlohmann::json Crashlytics::dump() const {
    return {{"collectionEnabled", collection_},
            {"reportUncaughtExceptionsAsFatal", uncaughtFatal_},
            {"crashFolder", crashFolder().string()},
            {"crashReportsSent", reportsSent_},
            {"exceptionsSent", exceptionsSent_}};
}
