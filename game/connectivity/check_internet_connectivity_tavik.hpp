#pragma once
// The stronger connectivity test: a ping of a fixed public address (the configuration's
// network.ping_target unless the scene sets `pingAddress`), answered through a callback. The
// answer is true when the ping came back within `timeOut` seconds of game time and took less
// than 320 ms; a time-out, a failed ping or a slow one answer false. The ping is polled at the
// end of every frame, so while the game's time stands still it cannot time out here (the
// platform pinger still ends it after its own time-out).
//
// `CheckInternetConnection` lets one ping through at a time: a call while one is under way is
// ignored and its callback never runs. `CheckPing` pings any address without that test. Pings
// come back through this component's poster; deactivating its object ends the pings under way
// without calling back and lets the next `CheckInternetConnection` through. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/platform/pinger.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

class CheckInternetConnectivity_Tavik : public tw::Component {
    TW_COMPONENT(CheckInternetConnectivity_Tavik, tw::Component)
public:
    /// Receives whether the address answered in time and fast enough, and the ping itself
    /// (its time and error).
    using Action = std::function<void(bool reachable, const std::shared_ptr<tw::Ping>& ping)>;

    /// The first instance that woke; later ones leave it unchanged. Empty once it is gone.
    static inline tw::Ref<CheckInternetConnectivity_Tavik> _instance;

    /// Longest wait for the answer, in seconds of game time.
    float timeOut = 1;
    /// The address pinged by CheckInternetConnection; empty: the configuration's ping target.
    std::string pingAddress;

    /// A ping at or above this many milliseconds counts as no connection.
    static constexpr int kSlowPingMs = 320;

    /// Pings the fixed address unless a ping started here is under way (then ignored).
    void CheckInternetConnection(Action action);
    /// Pings `ip` (a numeric address), whatever else is under way.
    void CheckPing(const std::string& ip, Action action);
    /// True while a ping started by CheckInternetConnection is under way.
    bool isBusy() const { return busy; }
    /// The address CheckInternetConnection pings.
    std::string target() const;

    static void describe(tw::TypeBuilder<CheckInternetConnectivity_Tavik>& t);

protected:
    void awake() override;
    void onDisable() override;

private:
    /// Sends the ping, polls it at the end of every frame until it is done or `timeOut` is
    /// reached, then calls `action`. `guarded`: started by CheckInternetConnection.
    tw::Routine PingRoutine(std::string ip, Action action, bool guarded);

    float tempTime = 0;  // game time waited so far by the guarded ping
    bool busy = false;
};
