// The farm autopilot plays the bonus mission to its complete panel at the frame rates a window
// may run at, not only at the headless runner's 60 frames per second.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

class FarmAutopilot : public Walk, public ::testing::WithParamInterface<int> {};

TEST_P(FarmAutopilot, CompletesTheFarmMissionWithinItsAllowance) {
    RunOptions o;
    o.scene = "FarmMission";
    o.autopilot = true;
    o.framesPerSecond = GetParam();
    o.dataDir = (dir / "data").string();
    o.dumpState = (dir / "state.json").string();
    std::ofstream(dir / "script.txt") << "wait-until /Hud/LevelComplete shown 482\nwait 1\n";
    o.script = (dir / "script.txt").string();
    std::ostringstream err;
    ASSERT_EQ(runHeadless(o, err), 0) << err.str();
    std::ifstream f(dir / "state.json");
    const auto d = nlohmann::json::parse(f);
    EXPECT_TRUE(shown(d, "/Hud/LevelComplete"));
    EXPECT_FALSE(shown(d, "/Hud/LevelFailed"));
    EXPECT_EQ(pref(d, "Coins"), 600);
    EXPECT_FALSE(logged(d, "powerEnding"));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FarmAutopilot, ::testing::Values(60, 30, 20),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "fps"; });

}  // namespace
}  // namespace tw::testing
