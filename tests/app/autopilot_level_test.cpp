// Whole levels played by the autopilot: from the main menu through level and vehicle selection
// into the gameplay scene, where the autopilot closes the objective, drives the checkpoints and
// reaches the finish or parks; the run ends once the level-complete panel shows, which must be
// within the level's time allowance and the outcome delay, without touching an obstacle. Then
// the reward and the progression are checked.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/walk_fixture.hpp"

namespace tw::testing {
namespace {

// Menu to gameplay, as a player walks it.
const std::string kEnterName = "wait 3\ncall " + kMenu + "/NameDialog/Input:InputField SetText Pilot\n" + "click " + kMenu +
                               "/NameDialog/Confirm\nwait 3\n";
const std::string kPlay = "click /Canvas/Play\nwait 5.5\n";

// The levels' time allowances, in seconds of game time.
constexpr int kAllowance[10] = {150, 100, 150, 150, 150, 150, 150, 130, 150, 150};
// The outcome panel shows this long after the finish.
constexpr int kOutcomeDelay = 2;

struct LevelCase {
    int level;
    int levelAfter, unlockAfter;  // "Selected_level" and "unlockLevel" once it is complete
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class AutopilotLevel : public Walk, public ::testing::WithParamInterface<LevelCase> {
protected:
    /// Plays `script` on a fresh data directory with the autopilot on; returns the final dump.
    nlohmann::json drive(const std::string& script) {
        RunOptions o;
        o.autopilot = true;
        o.dataDir = (dir / "data").string();
        o.dumpState = (dir / "state.json").string();
        std::ofstream(dir / "script.txt") << script;
        o.script = (dir / "script.txt").string();
        std::ostringstream err;
        EXPECT_EQ(runHeadless(o, err), 0) << err.str();
        std::ifstream f(dir / "state.json");
        return nlohmann::json::parse(f);
    }
};

TEST_P(AutopilotLevel, CompletesTheLevelWithinItsAllowanceAndPaysOnce) {
    const LevelCase c = GetParam();
    const std::string level = std::to_string(c.level);
    const std::string script = kAnswerConsent + "set-pref unlockLevel int " + level + "\n" + kEnterName + "click " + kMenu + "/Buttons/Play\n" +
                               "click " + kLevels + "/Level" + level + "\nwait 5.5\n" + kPlay + "wait-until /Hud/LevelComplete shown " +
                               std::to_string(kAllowance[c.level - 1] + kOutcomeDelay) + "\n";
    const auto d = drive(script);
    EXPECT_EQ(d["activeScene"], "GamePlay");
    EXPECT_TRUE(shown(d, "/Hud/LevelComplete"));
    EXPECT_FALSE(shown(d, "/Hud/LevelFailed"));
    EXPECT_EQ(pref(d, "Coins"), 450);
    EXPECT_EQ(pref(d, "Selected_level"), c.levelAfter);
    EXPECT_EQ(pref(d, "unlockLevel"), c.unlockAfter);
    EXPECT_EQ(plays(d, "level_success"), 1);
    EXPECT_EQ(plays(d, "level_fail"), 0);
    EXPECT_FALSE(logged(d, "less power")) << "the autopilot touched an obstacle on the way";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLevel, ::testing::Values(LevelCase{1, 2, 2}, LevelCase{2, 3, 3}, LevelCase{3, 4, 4}, LevelCase{4, 5, 5},
                                                                    LevelCase{5, 6, 6}, LevelCase{6, 7, 7}, LevelCase{7, 8, 8}, LevelCase{8, 9, 9}, LevelCase{9, 9, 9},
                                                                    LevelCase{10, 10, 10}));

}  // namespace
}  // namespace tw::testing
