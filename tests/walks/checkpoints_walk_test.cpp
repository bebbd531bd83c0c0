// Driving a level's checkpoints in the real gameplay scene, as the autopilot (a careful player)
// does: the counter counts each checkpoint passed, and the horn button sounds the ship's horn.
#include <string>

#include "game/gameflow/level/check_points.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

using CheckpointsWalk = LevelRun;

TEST_F(CheckpointsWalk, TheCounterCountsEachCheckpointPassed) {
    // Level 3 has a chain of checkpoints before its finish.
    open(3, "wait-until /Hud/LevelComplete shown 160\n", true);
    frame();
    const checkPoints& chain = require(engine().findObjectOfType<checkPoints>(), "checkPoints");
    const int total = chain.maxCount();
    ASSERT_GE(total, 2);
    const Text& label = *chain.TargetText;
    EXPECT_EQ(label.text, "0 / " + std::to_string(total));
    // Each checkpoint hides itself when passed: the label follows every one.
    int passed = 0;
    while (passed < total && playUntil([&] { return !chain.CheckPoints[static_cast<std::size_t>(passed)]->activeSelf(); }, 160.0)) {
        ++passed;
        EXPECT_EQ(label.text, std::to_string(passed) + " / " + std::to_string(total)) << "after checkpoint " << passed;
    }
    EXPECT_EQ(passed, total);
    ASSERT_TRUE(playScript(160.0));
    const auto d = finish();
    EXPECT_EQ(plays(d, "checkpoint"), total);
    EXPECT_EQ(text(d, "/Level3/CheckPointCounter/Count"), std::to_string(total) + " / " + std::to_string(total));
}

TEST_F(CheckpointsWalk, TheHornButtonSoundsTheShipsHorn) {
    open(1, kCloseObjective + "wait 1\nclick /Hud/ControlsCanvas/Horn\nwait 0.5\n");
    ASSERT_TRUE(playScript(5.0));
    EXPECT_TRUE(shownNow("/Hud/HornEffect"));
    const auto d = finish();
    EXPECT_EQ(plays(d, "ship_horn"), 1);
}

}  // namespace
}  // namespace tw::testing
