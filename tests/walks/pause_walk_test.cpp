// Pausing a level through the real gameplay scene: the app going to the background and back.
#include <string>
#include <vector>

#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

/// Notes the pause and resume events it hears.
class PauseLog : public Component {
    TW_COMPONENT(PauseLog, Component)
public:
    std::vector<bool> heard;

    static void describe(TypeBuilder<PauseLog>&) {}

protected:
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

using PauseWalk = LevelRun;

TEST_F(PauseWalk, BackgroundingReachesOnlyEnabledComponentsOnActiveObjects) {
    open(1, kCloseObjective + "wait 1\npause\nwait 1\nresume\nwait 0.5\n");
    frame();
    auto& listening = at("/Hud").addComponent<PauseLog>();
    auto& disabled = at("/Hud").addComponent<PauseLog>();
    disabled.setEnabled(false);
    auto& hidden = at("/Hud/PauseDialog").addComponent<PauseLog>();
    ASSERT_TRUE(playScript(5.0));
    EXPECT_EQ(listening.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(disabled.heard.empty());
    EXPECT_TRUE(hidden.heard.empty());
    finish();
}

}  // namespace
}  // namespace tw::testing
