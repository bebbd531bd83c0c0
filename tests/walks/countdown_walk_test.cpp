// The gameplay scene's countdown as a player sees it: the objective dialog states the allowance,
// Play starts the countdown from it, a pause freezes it, and the label reads the time left.
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

const std::string kCountdown = "/Hud/ControlsCanvas/Countdown";

TEST_F(Walk, CountdownStartsFromTheAllowanceOnPlayAndFreezesWhilePaused) {
    // Level 8 allows 130 s.
    const std::string open = "set-pref Selected_level int 8\nload GamePlay\nwait 1\n";
    auto d = runFresh(open, "GamePlay");
    EXPECT_EQ(text(d, "/Hud/ObjectiveDialog/Time"), "130");
    EXPECT_FALSE(shown(d, kCountdown));

    const std::string play = open + "click /Hud/ObjectiveDialog/Close\nwait 10\n";
    d = runFresh(play, "GamePlay");
    EXPECT_TRUE(shown(d, kCountdown));
    EXPECT_EQ(text(d, kCountdown), "02:00");

    d = runFresh(play + "click /Hud/ControlsCanvas/Pause\nwait 20\nclick /Hud/PauseDialog/Resume\nwait 5\n", "GamePlay");
    EXPECT_EQ(text(d, kCountdown), "01:55");
}

}  // namespace
}  // namespace tw::testing
