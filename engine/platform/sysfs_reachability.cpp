/*
 * Turns a tree of network interface directories into one reachability answer. readNetworkState
 * walks the tree, skips loopbacks and links that are down, and sorts the rest into local or
 * carrier links. SysfsReachability::detect keeps the last answer and walks the tree again only
 * once that answer is old enough.
 */
#include "engine/platform/sysfs_reachability.hpp"

#include <chrono>
#include <fstream>
#include <string>

namespace tw {

namespace {

constexpr int kLoopbackType = 772;  // ARPHRD_LOOPBACK

// A file that cannot be opened gives an empty string, which matches none of the values the callers
// compare with.
std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

bool isUp(const std::filesystem::path& dir) {
    const std::string state = firstLine(dir / "operstate");
    if (state == "up") return true;
    return state == "unknown" && firstLine(dir / "carrier") == "1";
}

bool isMobileBroadband(const std::filesystem::path& dir, const std::string& name) {
    if (name.rfind("wwan", 0) == 0) return true;
    std::ifstream in(dir / "uevent");
    for (std::string line; std::getline(in, line);)
        if (line == "DEVTYPE=wwan") return true;
    return false;
}

}  // namespace

NetworkReachability readNetworkState(const std::filesystem::path& root) {
    bool local = false, carrier = false;
    std::error_code ec;
    // The error code keeps a missing or unreadable root from throwing: the loop ends and what was
    // found so far decides.
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path dir = it->path();
        const std::string name = dir.filename().string();
        if (name == "lo" || firstLine(dir / "type") == std::to_string(kLoopbackType)) continue;
        if (!isUp(dir)) continue;
        if (isMobileBroadband(dir, name)) carrier = true;
        else local = true;  // wired, wireless (a "wireless" directory) and virtual links
    }
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

NetworkReachability SysfsReachability::detect() const {
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The starting readAt_ of -1e300 makes the first call read. With a limit of 1 second, a call
    // 0.4 s after a read returns the kept answer.
    if (now - readAt_ >= cacheSeconds_) {
        cached_ = readNetworkState(root_);
        readAt_ = now;
    }
    return cached_;
}

}  // namespace tw
