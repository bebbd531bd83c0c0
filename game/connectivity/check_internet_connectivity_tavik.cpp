/*
 * Turns a platform ping into a yes-or-no callback. Both entry points start the same PingRoutine;
 * the guarded one also holds `busy`, which turns further guarded calls away until the routine or
 * onDisable clears it.
 */
#include "game/connectivity/check_internet_connectivity_tavik.hpp"

#include "engine/loop/engine.hpp"
#include "engine/platform/game_config.hpp"

void CheckInternetConnectivity_Tavik::describe(tw::TypeBuilder<CheckInternetConnectivity_Tavik>& t) {
    t.field("timeOut", &CheckInternetConnectivity_Tavik::timeOut).field("pingAddress", &CheckInternetConnectivity_Tavik::pingAddress);
}

void CheckInternetConnectivity_Tavik::awake() {
    if (_instance.get() == nullptr) _instance = this;
}

void CheckInternetConnectivity_Tavik::onDisable() {
    // Deactivation ends the routines; the guarded ping ends with them.
    busy = false;
    tempTime = 0;
}

std::string CheckInternetConnectivity_Tavik::target() const {
    if (!pingAddress.empty()) return pingAddress;
    const auto* config = engine().service<tw::GameConfig>();
    return config != nullptr ? config->network.pingTarget : std::string();
}

void CheckInternetConnectivity_Tavik::CheckInternetConnection(Action action) {
    if (busy) return;
    busy = true;
    startRoutine(PingRoutine(target(), std::move(action), true));
}

void CheckInternetConnectivity_Tavik::CheckPing(const std::string& ip, Action action) {
    startRoutine(PingRoutine(ip, std::move(action), false));
}

// `ip` and `action` are taken by value because the routine outlives the call that started it; a
// reference could dangle after the first co_await.
tw::Routine CheckInternetConnectivity_Tavik::PingRoutine(std::string ip, Action action, bool guarded) {
    std::shared_ptr<tw::Ping> ping;
    if (tw::Pinger* pinger = engine().service<tw::Pinger>()) {
        ping = pinger->ping(ip, poster(), {});
    } else {
        ping = std::make_shared<tw::Ping>(ip, nullptr);
        // Finished on the spot with time -1, so a missing pinger takes the same path as a failed
        // ping and answers false.
        ping->finish(tw::PingOutcome{-1, "no pinger"});
    }
    // Each ping counts its own wait, so that pings made side by side do not shorten each
    // other's time-out.
    float waited = 0;
    co_await tw::wait::endOfFrame();
    while (!ping->isDone() && waited < timeOut) {
        waited += static_cast<float>(engine().time().deltaTime());
        if (guarded) tempTime = waited;
        co_await tw::wait::endOfFrame();
    }
    // The wait is counted before each frame's end. With timeOut 1 and frames of 0.4 s it goes 0.4,
    // 0.8, 1.2, so an answer arriving during that last wait still counts as late.
    const bool inTime = timeOut > waited;
    if (guarded) {
        // Cleared before the action runs, so the callback may itself call CheckInternetConnection
        // again.
        busy = false;
        tempTime = 0;
    }
    // A ping that failed reports no time (-1): that is no connection either.
    const bool reachable = inTime && ping->isDone() && ping->time() >= 0 && ping->time() < kSlowPingMs;
    if (action) action(reachable, ping);
}
