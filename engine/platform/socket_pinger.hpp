#pragma once
// The pinger on sockets. An ICMP echo goes out through an unprivileged ICMP datagram socket
// where the kernel allows one (net.ipv4.ping_group_range); elsewhere the round trip is the time
// a TCP connection to `tcpPort` takes to be accepted or refused (either is an answer from the
// host). No answer within `timeoutSeconds` gives time -1 and an error. Each ping runs on a
// thread of its own; the destructor wakes and joins them all.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/pinger.hpp"

namespace tw {

enum class PingMethod { Auto, Icmp, Tcp };

struct PingSettings {
    double timeoutSeconds = 2.0;
    int tcpPort = 53;
    PingMethod method = PingMethod::Auto;
    /// Refuse every address outside 127.0.0.0/8 and ::1 (tests, offline runs).
    bool loopbackOnly = false;
};

class SocketPinger : public Pinger {
public:
    /// Outcomes come back through `results` (see Pinger).
    explicit SocketPinger(MainLoopPoster results, PingSettings settings = {});
    /// Ends the pings under way (they are never handed over) and joins their threads.
    ~SocketPinger() override;
    SocketPinger(const SocketPinger&) = delete;
    SocketPinger& operator=(const SocketPinger&) = delete;

    const PingSettings& settings() const { return settings_; }

protected:
    void start(const std::string& address, PingCompletion done) override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    PingOutcome run(const std::string& address) const;

    PingSettings settings_;
    int wake_[2] = {-1, -1};  // a pipe, written once when the pinger stops
    std::atomic<bool> stopping_{false};  // set first when stopping: outcomes are no longer handed over
    std::vector<Worker> workers_;  // main thread
};

}  // namespace tw
