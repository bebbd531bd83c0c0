#pragma once
// Pings an address and measures the round trip, in the background; the outcome is handed over
// on the main thread by `poll()` (once per frame, see attachPingPolling).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/handover.hpp"

namespace tw {

class Engine;

/// What one ping found: the round trip in milliseconds, or -1 with an error text.
struct PingOutcome {
    int timeMs = -1;
    std::string error;
};

/// One ping of one address.
class Ping : public BackgroundTask<Ping, PingOutcome> {
public:
    Ping(std::string address, Callback done) : BackgroundTask(std::move(done)), address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    /// The round trip in milliseconds; -1 while running, after a time-out or on an error.
    int time() const { return outcome_.timeMs; }
    /// Why the ping failed; empty while running and on success.
    const std::string& error() const { return outcome_.error; }

private:
    std::string address_;
};

using PingCallback = Ping::Callback;

class Pinger {
public:
    virtual ~Pinger() = default;

    /// Starts a ping of the numeric IPv4 or IPv6 `address`; `done` runs on the main thread.
    std::shared_ptr<Ping> ping(std::string address, PingCallback done = {});
    /// Hands every ping finished since the last call to its callback (main thread).
    void poll(const std::function<void(const char* what)>& onError = {}) { handover_.poll(onError); }
    /// Pings started and not yet handed over.
    std::size_t inFlight() const { return handover_.pending(); }

protected:
    /// Begins ping `id`; the implementation calls `deliver` once, from any thread.
    virtual void start(std::uint64_t id, const std::string& address) = 0;
    /// Reports the outcome of ping `id`. Safe from any thread.
    void deliver(std::uint64_t id, PingOutcome outcome) { handover_.deliver(id, std::move(outcome)); }

private:
    Handover<Ping, PingOutcome> handover_;
};

/// Polls `pinger` in every frame's input stage.
void attachPingPolling(Engine& engine, std::shared_ptr<Pinger> pinger);

}  // namespace tw
