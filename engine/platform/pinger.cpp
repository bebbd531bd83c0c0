#include "engine/platform/pinger.hpp"

#include "engine/loop/engine.hpp"

namespace tw {

std::shared_ptr<Ping> Pinger::ping(std::string address, PingCallback done) {
    auto p = std::make_shared<Ping>(std::move(address), std::move(done));
    start(handover_.add(p), p->address());
    return p;
}

void attachPingPolling(Engine& engine, std::shared_ptr<Pinger> pinger) {
    engine.addInputStage([&engine, pinger = std::move(pinger)] {
        pinger->poll([&engine](const char* what) { engine.reportError(nullptr, "ping callback", what); });
    });
}

}  // namespace tw
