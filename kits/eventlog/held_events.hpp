#pragma once
// Events a service received before it was ready to send them (an SDK still initialising): kept
// in order, up to a limit, and then sent or dropped together.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/eventlog/analytics_event_log.hpp"

class HeldEvents {
public:
    explicit HeldEvents(std::size_t limit) : limit_(limit) {}

    /// Keeps the event; false when `limit` events are held already (the caller drops it).
    bool hold(std::string name, nlohmann::ordered_json parameters, nlohmann::json details = nullptr) {
        if (events_.size() >= limit_) return false;
        events_.push_back({std::move(name), std::move(parameters), std::move(details)});
        return true;
    }
    /// Sends every held event as `service`, oldest first.
    void sendAll(AnalyticsEventLog& log, const std::string& service) {
        for (Event& e : std::exchange(events_, {})) log.send(service, std::move(e.name), std::move(e.parameters), std::move(e.details));
    }
    /// Drops every held event of `service`, with `reason`.
    void dropAll(AnalyticsEventLog& log, const std::string& service, const std::string& reason) {
        for (Event& e : std::exchange(events_, {})) log.drop(service, std::move(e.name), std::move(e.parameters), reason, std::move(e.details));
    }
    std::size_t size() const { return events_.size(); }

private:
    struct Event {
        std::string name;
        nlohmann::ordered_json parameters;
        nlohmann::json details;
    };
    std::size_t limit_;
    std::vector<Event> events_;
};
