#pragma once
// Network reachability as the platform reports it. Tests and scripts can force a state.
#include <optional>

namespace tw {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* toString(NetworkReachability r);

class Reachability {
public:
    virtual ~Reachability() = default;
    /// The current state: the forced one if set, otherwise what the machine reports.
    NetworkReachability current() const { return forced_ ? *forced_ : detect(); }
    bool reachable() const { return current() != NetworkReachability::NotReachable; }
    /// Forces a state (tests, scripts, QA); nullopt goes back to the real one.
    void force(std::optional<NetworkReachability> r) { forced_ = r; }
    std::optional<NetworkReachability> forced() const { return forced_; }

protected:
    virtual NetworkReachability detect() const = 0;

private:
    std::optional<NetworkReachability> forced_;
};

/// Reachability that is always the given state until forced otherwise.
class FixedReachability : public Reachability {
public:
    explicit FixedReachability(NetworkReachability r = NetworkReachability::ReachableViaLocalAreaNetwork) : state_(r) {}

protected:
    NetworkReachability detect() const override { return state_; }

private:
    NetworkReachability state_;
};

inline const char* toString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

}  // namespace tw
