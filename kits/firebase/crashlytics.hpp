#pragma once
// Crashlytics of the Firebase kit: crash reporting, sent through the analytics event log
// (service "Crashlytics", analytics/crashlytics.jsonl).
//
// - Crashes. The kit's crash handler (kits/crashhandler) is installed as soon as the kit
//   exists and writes a report of a crash into the data directory's crashes/ folder, whatever
//   the collection switch says. While collection is on and the default app exists, the reports
//   left by earlier runs are sent, one event "crash" each (fatal), the report is moved to
//   crashes/sent/ so that it is sent once, and one line naming it goes to the platform log.
//   Without reachability a report stays where it is, for a later launch.
// - Exceptions the game did not catch (those the engine catches around a step and logs) are
//   sent as an event "exception", fatal when `setReportUncaughtExceptionsAsFatal(true)`.
// - `recordException` sends a caught exception; `log` keeps breadcrumbs (the last 32) that go
//   with the next exception. A run records at most 100 exceptions.
//
// Nothing is sent while collection is off. Main thread.
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class FirebaseSdk;
class AnalyticsEventLog;

class Crashlytics {
public:
    /// Reports of crashes go to `crashFolder` (none: crashes are not reported); `version` is
    /// written into them.
    Crashlytics(FirebaseSdk& sdk, AnalyticsEventLog& log, std::optional<std::filesystem::path> crashFolder, std::string version);
    ~Crashlytics();
    Crashlytics(const Crashlytics&) = delete;
    Crashlytics& operator=(const Crashlytics&) = delete;

    /// Switches collection on or off; switching it on sends the reports of earlier crashes.
    void setCrashlyticsCollectionEnabled(bool enabled);
    bool isCrashlyticsCollectionEnabled() const { return collection_; }
    /// Whether exceptions the game did not catch count as fatal.
    void setReportUncaughtExceptionsAsFatal(bool fatal) { uncaughtFatal_ = fatal; }
    bool reportUncaughtExceptionsAsFatal() const { return uncaughtFatal_; }

    /// Sends an exception of `type` with `message`; `fatal` marks a crash of the game.
    void recordException(const std::string& type, const std::string& message, bool fatal = false);
    /// Keeps `message` as a breadcrumb for the next exception.
    void log(std::string message);

    /// Where crash reports are written; empty when they are not.
    std::filesystem::path crashFolder() const { return crashFolder_.value_or(std::filesystem::path()); }
    /// How many crash reports of earlier runs this run has sent.
    int crashReportsSent() const { return reportsSent_; }

    /// Switches and counts, for the dump.
    nlohmann::json dump() const;

private:
    void sendPendingReports();
    bool ready() const;

    FirebaseSdk& sdk_;
    AnalyticsEventLog& log_;
    std::optional<std::filesystem::path> crashFolder_;
    bool collection_ = false;
    bool uncaughtFatal_ = false;
    bool ownsHandler_ = false;
    int reportsSent_ = 0;
    int exceptionsSent_ = 0;
    int exceptionsRecorded_ = 0;  // sent or dropped
    std::deque<std::string> breadcrumbs_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
