// The farm mission as players meet it: the menu's bonus entry, locked until level 3 is complete;
// the whole mission played by the autopilot to the complete panel (the farmer walks to the
// tractor and rides it out of the barn, the tractor hooks the plough, the drill and the header
// in turn and works the fields), paying the mission's coins once and leaving the ship levels'
// progress alone; a player who keeps backing into the barn wall failing it, then restarting; the
// allowance running out; and
// the farm pickup, a walk-up vehicle, taking the farmer to the grain trailer and putting him out.
#include <glm/geometric.hpp>

#include "engine/animation/animator.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/missions/enter_exit_car.hpp"
#include "game/missions/farm_tasks.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

// The menu as a player reaches it on a fresh install, with level 4 unlocked (level 3 complete)
// or not.
std::string menuScript(int unlockLevel) {
    return kAnswerConsent + "set-pref unlockLevel int " + std::to_string(unlockLevel) + "\n" + "wait 3\ncall " + kMenu +
           "/NameDialog/Input:InputField SetText Pilot\nclick " + kMenu + "/NameDialog/Confirm\nwait 3\n";
}

using BonusEntryWalk = Walk;

TEST_F(BonusEntryWalk, TheFarmOpensFromTheMenuOnceLevelThreeIsComplete) {
    auto locked = runFresh(menuScript(3) + "click " + kMenu + "/Buttons/Bonus\nwait 7\n");
    EXPECT_EQ(locked["activeScene"], "Menu");
    EXPECT_EQ(text(locked, kMenu + "/Buttons/Bonus/Label"), "BONUS: FINISH LEVEL 3");

    auto open = runFresh(menuScript(4) + "click " + kMenu + "/Buttons/Bonus\nwait 7\n");
    EXPECT_EQ(open["activeScene"], "FarmMission");
    EXPECT_TRUE(shown(open, "/Hud/ObjectiveDialog"));
    EXPECT_EQ(text(open, "/Hud/ObjectiveDialog/Title"), "BONUS MISSION");
    EXPECT_EQ(text(open, "/Hud/ObjectiveDialog/Time"), "480");
}

using FarmMissionWalk = LevelRun;

TEST_F(FarmMissionWalk, TheAutopilotPlaysTheFarmToTheCompletePanel) {
    openScene("FarmMission", "", true, [](Preferences& p) {
        p.setInt("unlockLevel", 4);
        p.setInt("Selected_level", 4);
    });
    const auto over = [&] {
        GameObject* complete = engine().findByPath("/Hud/LevelComplete");
        return complete != nullptr && (complete->activeInHierarchy() || shownNow("/Hud/LevelFailed"));
    };
    ASSERT_TRUE(playUntil(over, 480 + 2));  // within the allowance and the outcome delay
    const int stalks = 12 * 24 - static_cast<int>(engine().findGameObjectsWithTag("wheet").size());
    EXPECT_GE(stalks, 250);
    for (const char* done : {"/Fields/PloughedLook", "/Fields/SownLook", "/Fields/Stubble"}) EXPECT_TRUE(shownNow(done)) << done;
    const FarmTasks& tasks = require(engine().findObjectOfType<FarmTasks>(), "FarmTasks");
    EXPECT_TRUE(tasks.allDone());
    for (const auto& tool : tasks.tools) EXPECT_FALSE(tool->activeSelf()) << tool->name();  // each put away when done
    EXPECT_TRUE(engine().findGameObjectsWithTag("mark").empty());
    play(1);
    const auto d = finish();
    EXPECT_TRUE(shown(d, "/Hud/LevelComplete"));
    EXPECT_FALSE(shown(d, "/Hud/LevelFailed"));
    EXPECT_EQ(text(d, "/Hud/LevelComplete/Reward"), "+600 COINS");
    EXPECT_EQ(pref(d, "Coins"), 600);
    EXPECT_EQ(pref(d, "BonusMissionComplete"), 1);
    EXPECT_EQ(pref(d, "Selected_level"), 4);
    EXPECT_EQ(pref(d, "unlockLevel"), 4);
    EXPECT_EQ(plays(d, "level_success"), 1);
    EXPECT_EQ(events(d, "LevelCompleteEvent", 11), 1);
    EXPECT_EQ(errorsWith(d, ""), 0);
}

TEST_F(FarmMissionWalk, BackingIntoTheBarnWallFailsTheMissionAndRestartBringsItBack) {
    std::string script = kCloseObjective + "axis Vertical 1\nwait-until /Hud/ControlsCanvas/Ride shown 10\naxis Vertical 0\n" +
                         "click /Hud/ControlsCanvas/Ride\nwait 1.5\n";
    for (int knock = 0; knock < 8; ++knock) script += "key Down down\nwait 1.4\nkey Down up\nkey Up down\nwait 0.5\nkey Up up\nwait 0.3\n";
    script += "wait-until /Hud/LevelFailed shown 5\nclick /Hud/LevelFailed/Restart\nwait 7\n";
    openScene("FarmMission", script);
    ASSERT_TRUE(playScript(60));
    const auto d = finish();
    EXPECT_EQ(d["activeScene"], "FarmMission");
    EXPECT_TRUE(shown(d, "/Hud/ObjectiveDialog"));  // a fresh start
    EXPECT_EQ(plays(d, "level_fail"), 1);
    EXPECT_EQ(plays(d, "blast"), 1);
    EXPECT_EQ(events(d, "LevelFailEvent", 11), 1);
    EXPECT_TRUE(noCoins(d));
}

TEST_F(FarmMissionWalk, RunningOutOfTimeFailsTheMissionWithTheTimesUpPanel) {
    openScene("FarmMission", kCloseObjective + "wait-until /Hud/LevelFailed shown 485\nwait 1\n");
    ASSERT_TRUE(playScript(490));
    EXPECT_GE(now(), 480.0);  // not before the allowance ran out
    const auto d = finish();
    EXPECT_TRUE(shown(d, "/Hud/LevelFailed/TimesUp"));
    EXPECT_FALSE(shown(d, "/Hud/LevelComplete"));
    EXPECT_EQ(text(d, "/Hud/ControlsCanvas/Countdown"), "00:00");
    EXPECT_EQ(plays(d, "level_fail"), 1);
    EXPECT_EQ(events(d, "LevelFailEvent", 11), 1);
    EXPECT_TRUE(pref(d, "BonusMissionComplete").is_null());
    EXPECT_EQ(errorsWith(d, ""), 0);
}

TEST_F(FarmMissionWalk, TheFarmerDrivesThePickupToTheTrailerTipsItAndGetsOutBesideIt) {
    // Turn toward the pickup and walk up to it: it takes him in.
    const std::string script = kCloseObjective +
                               "axis Horizontal 1\nwait 0.97\naxis Horizontal 0\naxis Vertical 1\n"
                               "wait-until /Hud/Dashboard shown 10\naxis Vertical 0\nwait 1.5\n"
                               "key Up down\nwait-until /Hud/ControlsCanvas/JoinTrailer shown 8\nkey Up up\nkey Down down\nwait 1.5\nkey Down up\n"
                               "click /Hud/ControlsCanvas/JoinTrailer\nclick /Hud/ControlsCanvas/TipTrailer\nwait 1\n";
    openScene("FarmMission", script);
    ASSERT_TRUE(playScript(30));
    const EnterExitCar& pickup = require(at("/Pickup").getComponent<EnterExitCar>(), "EnterExitCar");
    EXPECT_TRUE(pickup.isPlayerIn);
    EXPECT_TRUE(at("/Trailer").getComponent<Animator>()->GetBool("cutterOn"));  // the bed tips
    const glm::vec3 where = at("/Pickup").transform().position();
    EXPECT_GT(glm::distance(where, glm::vec3(-26, 0.65f, 6)), 2.0f);  // it was driven

    pointerTap(at("/Hud/Dashboard/GetOut"));  // the GET OUT button
    const auto out = [&] { return !pickup.isPlayerIn; };
    ASSERT_TRUE(playUntil(out, 0.5));
    EXPECT_FALSE(shownNow("/Hud/Dashboard"));
    GameObject& farmer = at("/Farmer");
    EXPECT_TRUE(farmer.activeInHierarchy());
    const tw::Transform& car = at("/Pickup").transform();
    EXPECT_LT(glm::distance(farmer.transform().position(), car.position() - car.right() * 3.0f), 0.05f);
    EXPECT_TRUE(shownNow("/FarmerCamera"));
    EXPECT_FALSE(shownNow("/CarCamera"));
}

}  // namespace
}  // namespace tw::testing
