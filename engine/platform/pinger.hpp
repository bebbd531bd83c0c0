#pragma once
// Pings an address and measures the round trip, in the background; the outcome comes back
// through the main-loop queue, at the end of a frame, where the ping's callback runs. A ping made
// on behalf of a component (through its poster) comes back only while that component lives.
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/background_task.hpp"
#include "engine/threads/main_loop_poster.hpp"

namespace tw {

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
using PingCompletion = Completion<PingOutcome>;

class Pinger {
public:
    /// Hands outcomes back through `results` (the engine's main-loop poster).
    explicit Pinger(MainLoopPoster results) : results_(std::move(results)) {}
    virtual ~Pinger() = default;

    /// Starts a ping of the numeric IPv4 or IPv6 `address`; `done` runs on the main thread.
    std::shared_ptr<Ping> ping(std::string address, PingCallback done = {}) {
        return ping(std::move(address), results_, std::move(done));
    }
    /// The same on behalf of the owner of `via` (Component::poster()): nothing is handed over
    /// once the owner has been destroyed.
    std::shared_ptr<Ping> ping(std::string address, const MainLoopPoster& via, PingCallback done);
    /// Pings started whose outcome has been neither handed over nor dropped.
    std::size_t inFlight() const { return inFlight_.count(); }

protected:
    /// Begins pinging `address`; the implementation calls `done` once, from any thread (or
    /// never, when it stops first).
    virtual void start(const std::string& address, PingCompletion done) = 0;

private:
    MainLoopPoster results_;
    TasksInFlight inFlight_;
};

}  // namespace tw
