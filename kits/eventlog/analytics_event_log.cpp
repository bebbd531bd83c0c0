/*
 * Records analytics events in memory and appends the sent ones as JSON lines to one file per
 * service. On the main thread, send checks reachability, builds the line, hands it to write and
 * stores the event through keep; drop goes straight to keep, so a dropped event reaches the dump
 * but no file. The file streams and failure flags live in Files, which only jobs on the writer
 * thread touch, so they need no lock.
 */
#include "kits/eventlog/analytics_event_log.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>

#include "engine/loop/engine.hpp"
#include "engine/platform/reachability.hpp"
#include "kits/kitcore/kit_setup.hpp"

namespace {

/// Now, as "2024-05-01T12:00:00.123Z".
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the second: 1714564800123 % 1000 gives 123. The zero-padded, fixed-width
    // text lets time stamps be ordered by comparing them as strings, which readRecordedEvents
    // does.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

bool reachable(tw::Engine& engine) {
    const auto* r = engine.service<tw::Reachability>();
    // An engine without a Reachability service counts as online.
    return r == nullptr || r->reachable();
}

}  // namespace

/// The open files, by service; touched on the writer thread only.
struct AnalyticsEventLog::Files {
    std::map<std::string, std::ofstream> open;
    std::map<std::string, bool> failed;
};

std::string analyticsFileName(const std::string& service) {
    std::string name = service;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + ".jsonl";
}

AnalyticsEventLog::AnalyticsEventLog(tw::Engine& engine, std::optional<std::filesystem::path> folder)
    : engine_(engine), folder_(std::move(folder)), files_(std::make_shared<Files>()), writer_(engine, "analytics-log") {}

// Waits for the queued lines, so that events sent just before shutdown still reach their files.
AnalyticsEventLog::~AnalyticsEventLog() { flush(); }

bool AnalyticsEventLog::send(std::string service, std::string name, nlohmann::ordered_json parameters, nlohmann::json details) {
    if (parameters.is_null()) parameters = nlohmann::ordered_json::object();
    if (!reachable(engine_)) {
        drop(std::move(service), std::move(name), std::move(parameters), kDroppedWithoutReachability, std::move(details));
        return false;
    }
    // The two zeros are the frame and game time, which keep fills in.
    AnalyticsEvent e{std::move(service), std::move(name), std::move(parameters), 0, 0, utcNow(), true, {}, std::move(details)};
    nlohmann::ordered_json line = {{"time", e.time}, {"service", e.service}, {"name", e.name}, {"parameters", e.parameters}};
    // The line has to be written before keep, because e is moved from there.
    write(e.service, line.dump());
    keep(std::move(e));
    return true;
}

void AnalyticsEventLog::drop(std::string service, std::string name, nlohmann::ordered_json parameters, std::string reason,
                             nlohmann::json details) {
    if (parameters.is_null()) parameters = nlohmann::ordered_json::object();
    keep({std::move(service), std::move(name), std::move(parameters), 0, 0, utcNow(), false, std::move(reason), std::move(details)});
}

void AnalyticsEventLog::keep(AnalyticsEvent e) {
    e.frame = engine_.time().frameCount();
    e.gameTime = engine_.time().time();
    events_.push_back(std::move(e));
    // The 1001st event pushes out the first. Other elements of a deque stay where they are, so
    // pointers from eventsOf hold until their own event is pushed out.
    if (events_.size() > kKept) events_.pop_front();
}

void AnalyticsEventLog::write(const std::string& service, std::string line) {
    if (!folder_) return;
    // The job captures copies and a shared pointer to the files instead of this, so it touches no
    // member of the log from the writer thread.
    writer_.post([files = files_, log = engine_.sharedLog(), file = fileOf(service), service, line = std::move(line)] {
        // After one failure the service's later lines are skipped, so the warning appears once per
        // service and run. Other services carry on.
        if (files->failed[service]) return;
        std::ofstream& out = files->open[service];
        // The folder and file are made at a service's first line. The stream then stays open, and
        // append mode keeps the lines of earlier runs.
        if (!out.is_open()) {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            out.open(file, std::ios::app | std::ios::binary);
        }
        if (out.is_open()) out << line << '\n' << std::flush;
        // The stream is tested after the flush, so a failed write is noticed as well as a failed
        // open.
        if (!out.is_open() || !out) {
            files->failed[service] = true;
            log->warning("analytics: cannot write " + file.string() + "; further " + service + " events of this run are not written");
        }
    });
}

std::vector<const AnalyticsEvent*> AnalyticsEventLog::eventsOf(const std::string& service, bool sentOnly) const {
    std::vector<const AnalyticsEvent*> out;
    for (const AnalyticsEvent& e : events_)
        if (e.service == service && (e.sent || !sentOnly)) out.push_back(&e);
    return out;
}

std::filesystem::path AnalyticsEventLog::fileOf(const std::string& service) const {
    return folder_ ? *folder_ / analyticsFileName(service) : std::filesystem::path();
}

nlohmann::json AnalyticsEventLog::dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const AnalyticsEvent& e : events_) {
        nlohmann::json entry = {{"service", e.service}, {"name", e.name},         {"parameters", e.parameters},
                                {"frame", e.frame},     {"gameTime", e.gameTime}, {"sent", e.sent}};
        if (!e.sent) entry["dropped"] = e.dropped;
        if (e.details.is_object())
            for (const auto& [key, value] : e.details.items()) entry[key] = value;
        out.push_back(std::move(entry));
    }
    return out;
}

AnalyticsEventLog& analyticsEventLog(tw::Engine& engine) {
    return kitOf<AnalyticsEventLog>(engine, "analytics", [&engine] {
        std::optional<std::filesystem::path> folder;
        // Without a data directory folder stays empty, and write then returns before posting
        // anything.
        if (auto dir = kitDataDirectory(engine)) folder = *dir / "analytics";
        return std::make_shared<AnalyticsEventLog>(engine, folder);
    });
}
