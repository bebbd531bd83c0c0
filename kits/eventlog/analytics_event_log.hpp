#pragma once
// What the analytics stand-ins (Firebase Analytics, Crashlytics, GameAnalytics, ByteBrew) send.
// Each service appends one JSON line per event to its own file in the data directory's
// analytics/ folder (analytics/gameanalytics.jsonl, ...):
//
//   {"time":"2024-05-01T12:00:00.123Z","service":"GameAnalytics","name":"...","parameters":{...}}
//
// The lines are written on the log's own thread, each flushed as it is written. Without network
// reachability nothing is sent: the event is dropped, not queued. Every event, sent or dropped
// (by reachability or by the service's own rules), is kept for the state dump's "analytics"
// section, the newest 1000, with the frame and the game time it was sent at.
//
// Main thread, except `flush`.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/kitcore/kit_worker.hpp"

namespace tw {
class Engine;
}

/// Why an event was not sent, when the network was the reason.
inline constexpr const char* kDroppedWithoutReachability = "no network reachability";

struct AnalyticsEvent {
    std::string service;                // "Firebase", "Crashlytics", "GameAnalytics", "ByteBrew"
    std::string name;                   // the event's name as the service knows it
    nlohmann::ordered_json parameters;  // an object, in the order the caller gave
    std::int64_t frame = 0;
    double gameTime = 0;
    std::string time;     // wall-clock time stamp (UTC) of the sending
    bool sent = false;
    std::string dropped;  // why it was not sent; empty when sent
    nlohmann::json details;  // service-specific fields shown in the dump (an object or null)
};

class AnalyticsEventLog {
public:
    /// Writes below `folder` (the data directory's analytics/ folder); with none, nothing is
    /// written and the events are only kept for the dump.
    AnalyticsEventLog(tw::Engine& engine, std::optional<std::filesystem::path> folder);
    ~AnalyticsEventLog();

    /// Sends the event when the network is reachable (appends its line to the service's file)
    /// and records it; otherwise records it as dropped. Returns whether it was sent.
    bool send(std::string service, std::string name, nlohmann::ordered_json parameters = nlohmann::ordered_json::object(),
              nlohmann::json details = nullptr);
    /// Records an event that `service` refused to send, with the reason.
    void drop(std::string service, std::string name, nlohmann::ordered_json parameters, std::string reason,
              nlohmann::json details = nullptr);

    /// The kept events, oldest first.
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    /// The kept events of `service`, oldest first; with `sentOnly`, only those sent.
    std::vector<const AnalyticsEvent*> eventsOf(const std::string& service, bool sentOnly = true) const;
    /// The file the lines of `service` go to (empty without a folder).
    std::filesystem::path fileOf(const std::string& service) const;
    /// The events as the dump's "analytics" section.
    nlohmann::json dump() const;
    /// Waits until every line sent so far is written.
    void flush() { writer_.drain(); }

    /// How many events are kept for the dump.
    static constexpr std::size_t kKept = 1000;

private:
    void keep(AnalyticsEvent e);
    void write(const std::string& service, std::string line);

    tw::Engine& engine_;
    std::optional<std::filesystem::path> folder_;
    std::deque<AnalyticsEvent> events_;
    struct Files;
    std::shared_ptr<Files> files_;  // used on the writer thread only
    KitWorker writer_;
};

/// The analytics event log of `engine`: made on first use (in the data directory's analytics/
/// folder when the engine has a DataDirectory), with its "analytics" dump section.
AnalyticsEventLog& analyticsEventLog(tw::Engine& engine);

/// The file name of `service`'s lines: its name in lower case with ".jsonl".
std::string analyticsFileName(const std::string& service);
