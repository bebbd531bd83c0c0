/*
 * Creates the shared ping object, registers it as in flight and passes the resulting completion to
 * `start`.
 */
#include "engine/platform/pinger.hpp"

namespace tw {

std::shared_ptr<Ping> Pinger::ping(std::string address, const MainLoopPoster& via, PingCallback done) {
    auto p = std::make_shared<Ping>(std::move(address), std::move(done));
    start(p->address(), inFlight_.start<Ping, PingOutcome>(p, via));
    return p;
}

}  // namespace tw
