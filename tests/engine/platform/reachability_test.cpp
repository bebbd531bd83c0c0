// Reachability from the network interface tree, on fake trees.
#include "engine/platform/sysfs_reachability.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.hpp"

namespace tw::testing {
namespace {

// What make() turns into one directory of the fake tree. `extra` holds one trait at most, so a
// case tests one trait of an interface at a time.
struct Interface {
    std::string name;
    std::string operstate;
    std::string extra;  // "wireless", "wwan" (uevent), "loopback" (type 772), "carrier" or ""
};

struct NetCase {
    const char* name;
    std::vector<Interface> interfaces;
    NetworkReachability expected;
};

// Lays out the files Linux keeps for an interface under /sys/class/net. The carrier file says 1
// only for "carrier", so interfaces that are merely "up" count as connected by their operstate
// alone. Type 1 is Ethernet.
void make(const std::filesystem::path& root, const Interface& i) {
    const auto dir = root / i.name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "operstate") << i.operstate << "\n";
    std::ofstream(dir / "type") << (i.extra == "loopback" ? 772 : 1) << "\n";
    std::ofstream(dir / "carrier") << (i.extra == "carrier" ? 1 : 0) << "\n";
    std::ofstream(dir / "uevent") << "INTERFACE=" << i.name << "\n" << (i.extra == "wwan" ? "DEVTYPE=wwan\n" : "");
    // Wireless is marked by the presence of this directory, not by a file's content.
    if (i.extra == "wireless") std::filesystem::create_directories(dir / "wireless");
}

class NetworkState : public ::testing::TestWithParam<NetCase> {};

TEST_P(NetworkState, ReadsTheInterfaceTree) {
    TempDir root;
    for (const Interface& i : GetParam().interfaces) make(root.path(), i);
    EXPECT_EQ(readNetworkState(root.path()), GetParam().expected);
}

// Short names that keep the table below readable.
constexpr auto None = NetworkReachability::NotReachable;
constexpr auto Lan = NetworkReachability::ReachableViaLocalAreaNetwork;
constexpr auto Carrier = NetworkReachability::ReachableViaCarrierDataNetwork;

// "lo" is ignored by its name although its type is 1 and its carrier 1; "lo0" is ignored by its
// type, 772, although it is up. usb0 counts as mobile through its uevent line, wwan0 through its
// name alone. An "unknown" state is settled by the carrier file, while "dormant" counts as down.
// With both kinds up, the local network wins even when the mobile interface is listed first.
INSTANTIATE_TEST_SUITE_P(
    Trees, NetworkState,
    ::testing::Values(NetCase{"Empty", {}, None},
                      NetCase{"LoopbackOnly", {{"lo", "unknown", "carrier"}}, None},
                      NetCase{"LoopbackUnderAnotherName", {{"lo0", "up", "loopback"}}, None},
                      NetCase{"WiredUp", {{"lo", "unknown", ""}, {"eth0", "up", ""}}, Lan},
                      NetCase{"WiredDown", {{"eth0", "down", ""}, {"ifb0", "down", ""}}, None},
                      NetCase{"WirelessUp", {{"wlan0", "up", "wireless"}}, Lan},
                      NetCase{"WirelessDormant", {{"wlp2s0", "dormant", "wireless"}}, None},
                      NetCase{"MobileByDeviceType", {{"usb0", "up", "wwan"}}, Carrier},
                      NetCase{"MobileByName", {{"wwan0", "up", ""}}, Carrier},
                      NetCase{"LocalWinsOverMobile", {{"wwan0", "up", ""}, {"wlan0", "up", "wireless"}}, Lan},
                      NetCase{"UnknownStateWithCarrier", {{"tun0", "unknown", "carrier"}}, Lan},
                      NetCase{"UnknownStateWithoutCarrier", {{"tun0", "unknown", ""}}, None}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NetworkState, AMissingTreeIsNotReachable) {
    // A directory that cannot be read gives a plain answer, not an exception.
    EXPECT_EQ(readNetworkState("/nonexistent/sys/class/net"), None);
}

TEST(SysfsReachability, ForcingOverridesTheMachineAndCanBeUndone) {
    TempDir root;
    make(root.path(), {"eth0", "up", ""});
    SysfsReachability r(root.path(), 0);
    EXPECT_TRUE(r.reachable());
    // The tree still says "up", so the forced value must win over it.
    r.force(None);
    EXPECT_FALSE(r.reachable());
    r.force(std::nullopt);
    // The file changes only after forcing has ended. "Not reachable" must now come from a new
    // reading of the tree: a remembered first answer would still be true.
    std::ofstream(root / "eth0/operstate") << "down\n";
    EXPECT_FALSE(r.reachable());
}

}  // namespace
}  // namespace tw::testing
