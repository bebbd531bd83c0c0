// Pausing a level through the real gameplay scene: the pause key (Escape, which the window also
// reports for a controller's Start button), and the app going to the background and back.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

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

const std::string kPauseDialog = "/Hud/PauseDialog";
const std::string kEscape = "key Escape down\nframes 1\nkey Escape up\n";

TEST_F(PauseWalk, EscapeOpensThePauseDialogAndClosesItAgain) {
    // The first press comes while the level intro types: the pause button is still held back.
    open(1, kCloseObjective + "key Up down\nwait 1\n" + kEscape + "wait 1\nkey Up up\nwait 4\n" + kEscape + "wait 3\n" + kEscape + "wait 1\n");
    playTo(1.5);  // game time: it stands still while paused
    EXPECT_FALSE(shownNow(kPauseDialog)) << "held back by the intro";
    playTo(6.0);
    EXPECT_FALSE(shownNow(kPauseDialog));
    const glm::vec3 before = at(kShip).transform().position();
    play(0.5);
    EXPECT_TRUE(shownNow(kPauseDialog)) << "Escape pauses";
    EXPECT_FALSE(shownNow("/Hud/ControlsCanvas"));
    EXPECT_EQ(engine().time().timeScale(), 0.0);
    play(2.0);
    EXPECT_LT(glm::distance(at(kShip).transform().position(), before), 3.0f) << "the ship stands while paused";
    ASSERT_TRUE(playScript(5.0));
    EXPECT_FALSE(shownNow(kPauseDialog)) << "Escape again resumes";
    EXPECT_TRUE(shownNow("/Hud/ControlsCanvas"));
    EXPECT_EQ(engine().time().timeScale(), 1.0);
    const auto d = finish();
    EXPECT_EQ(plays(d, "click"), 3) << "Play, pause and resume click as their buttons do";
}

TEST_F(PauseWalk, EscapeDoesNothingWhereThePauseButtonCannotBePressed) {
    // Under the objective dialog the controls canvas is hidden; after a fail too.
    open(1, "wait 0.2\n" + kEscape + "wait 0.2\n");
    ASSERT_TRUE(playScript(2.0));
    EXPECT_FALSE(shownNow(kPauseDialog));
    EXPECT_TRUE(shownNow("/Hud/ObjectiveDialog"));
    finish();
}

}  // namespace
}  // namespace tw::testing
