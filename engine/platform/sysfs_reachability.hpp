#pragma once
// Reachability read from the machine's network interfaces (/sys/class/net on Linux).
//
// An interface counts when it is not a loopback and it is up (operstate "up", or "unknown" with
// a carrier, as some virtual and tunnel drivers report). A mobile broadband interface (device
// type wwan in its uevent, or a wwan* name) means carrier data; any other interface, wireless
// ones included, means a local network, which wins when both are up. None: NotReachable.
#include <filesystem>

#include "engine/platform/reachability.hpp"

namespace tw {

/// The reachability that the interface tree under `root` shows.
NetworkReachability readNetworkState(const std::filesystem::path& root);

class SysfsReachability : public Reachability {
public:
    /// Reads `root` at most every `cacheSeconds` of real time (the game asks every frame).
    explicit SysfsReachability(std::filesystem::path root = "/sys/class/net", double cacheSeconds = 1.0)
        : root_(std::move(root)), cacheSeconds_(cacheSeconds) {}

protected:
    NetworkReachability detect() const override;

private:
    std::filesystem::path root_;
    double cacheSeconds_;
    mutable double readAt_ = -1e300;
    mutable NetworkReachability cached_ = NetworkReachability::NotReachable;
};

}  // namespace tw
