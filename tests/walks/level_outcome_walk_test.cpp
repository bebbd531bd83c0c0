// The outcome of a level through the real gameplay scene: the first outcome of a run stands.
// After a fail the ship takes no more input and no finish pays; after a finish nothing fails
// it or pays again; a run shows one panel and sends one outcome event. Running out of time
// fails the level.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/carcontroller/car_controller.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

class LevelOutcomeWalk : public LevelRun {
protected:
    Rigidbody& shipBody() { return require(at(kShip).getComponent<Rigidbody>(), "Rigidbody"); }
    /// Puts the ship at `from`, heading along `heading` at `speed` units per second.
    void launch(glm::vec3 from, glm::vec3 heading, float speed) {
        GameObject& ship = at(kShip);
        ship.transform().setPosition(from);
        ship.transform().lookAt(from + heading);
        shipBody().setAngularVelocity(glm::vec3(0.0f));
        shipBody().setVelocity(heading * speed);
    }
    /// Whether the run has exactly one outcome, `complete` or failed: its panel, its sound, its
    /// event and its coins, and nothing of the other.
    void expectOneOutcome(const nlohmann::json& d, int level, bool complete) {
        EXPECT_EQ(shown(d, kCompletePanel), complete);
        EXPECT_EQ(shown(d, kFailedPanel), !complete);
        EXPECT_EQ(plays(d, "level_success"), complete ? 1 : 0);
        EXPECT_EQ(plays(d, "level_fail"), complete ? 0 : 1);
        EXPECT_EQ(events(d, "LevelCompleteEvent", level), complete ? 1 : 0);
        EXPECT_EQ(events(d, "LevelFailEvent", level), complete ? 0 : 1);
        if (complete) EXPECT_EQ(pref(d, "Coins"), 450);
        else EXPECT_TRUE(noCoins(d)) << pref(d, "Coins");
    }
};

TEST_F(LevelOutcomeWalk, AFailedLevelStaysFailedWhileThePlayerKeepsDriving) {
    // Failed on the traffic boat, then full ahead for the finish with the keys held.
    open(1, kCloseObjective + kStopInTheTrafficLane + "wait 3\nkey Up down\nkey Right down\nwait 0.3\nkey Right up\nwait 30\n");
    frame();
    auto& boat = at("/Level1/TrafficBoat1").addComponent<TouchLog>();
    ASSERT_TRUE(playUntil([&] { return boat.first("Player").has_value(); }, 25.0)) << "the traffic boat never touched the ship";
    const CarController& ship = require(at(kShip).getComponent<CarController>(), "CarController");
    EXPECT_FALSE(ship.canControl) << "a failed level takes the ship's control away at once";
    playTo(*boat.first("Player") + 3.0);
    EXPECT_TRUE(shownNow(kFailedPanel));
    // Only drifting on: never faster than when the keys went down again, never at the finish.
    const float drifting = ship.speed();
    float fastest = 0.0f;
    bool played = false;
    for (int n = 0; n < 100 && !played; ++n) {
        played = playScript(0.5);
        fastest = std::max(fastest, ship.speed());
    }
    ASSERT_TRUE(played);
    EXPECT_EQ(ship.throttleInput, 0.0f);
    EXPECT_LE(fastest, drifting) << "the held keys still drive the ship";
    EXPECT_LT(at(kShip).transform().position().z, at("/Level1/Finish").transform().position().z - 10.0f);

    const auto d = finish();
    expectOneOutcome(d, 1, false);
    EXPECT_EQ(pref(d, "Selected_level"), 1);
    EXPECT_NE(pref(d, "unlockLevel"), 2);
}

TEST_F(LevelOutcomeWalk, AFinishedLevelPaysOnceWhateverComesAfter) {
    // The autopilot finishes level 1; then the HUD's own operations, the finish line again, a
    // traffic touch and a danger contact.
    open(1, "wait-until /Hud/LevelComplete shown 160\ncall @Gameplayhud ShowFailedDialog\ncall @Gameplayhud ShowLevelCompleteDialog\n"
            "call @Gameplayhud StartLevelComplete\nwait 3\n",
         true);
    frame();
    ASSERT_TRUE(playUntil([&] { return shownNow(kCompletePanel); }, 160.0));
    play(0.1);
    const glm::vec3 line = at("/Level1/Finish").transform().position();
    launch(line - glm::vec3(0, 0, 10), {0, 0, 1}, 8.0f);  // through the finish line again
    play(3.0);
    GameObject& traffic = at("/Level1/TrafficBoat1");
    launch(traffic.transform().position() + glm::vec3(0, 0, -6), {0, 0, 1}, 4.0f);  // into the traffic boat
    play(1.0);
    GameObject& rock = engine().createObject("Rocks");
    rock.setTag("danger");
    rock.transform().setPosition(at(kShip).transform().position() + glm::vec3(0, 0, 6));
    rock.addComponent<BoxCollider>().size = {6, 4, 2};
    launch(at(kShip).transform().position(), {0, 0, 1}, 6.0f);  // onto the rocks
    ASSERT_TRUE(playScript(10.0));
    play(2.0);
    EXPECT_EQ(engine().activeScene()->name(), "GamePlay") << "a danger contact after the finish ended the run";

    const auto d = finish();
    expectOneOutcome(d, 1, true);
    EXPECT_EQ(pref(d, "Selected_level"), 2);
    EXPECT_EQ(pref(d, "unlockLevel"), 2);
    EXPECT_NE(pref(d, "GameOver"), "Crashed");
}

TEST_F(LevelOutcomeWalk, AfterAFailTheParkingZoneNeitherHoldsTheShipNorPays) {
    open(2, kCloseObjective + "wait 0.5\ncall @Gameplayhud ShowFailedDialog\nwait 0.5\n");
    ASSERT_TRUE(playScript(3.0));
    const glm::vec3 bay = at("/Level2/Parking").transform().position();
    launch(bay - glm::vec3(0, 0, 4), {0, 0, 1}, 1.0f);
    play(1.0);
    launch(at(kShip).transform().position(), {0, 0, 1}, 0.0f);
    play(8.0);
    EXPECT_FALSE(shipBody().isKinematic);
    EXPECT_TRUE(shownNow("/Level2/Parking"));
    EXPECT_FALSE(shownNow("/Hud/ParkingFiller"));

    const auto d = finish();
    expectOneOutcome(d, 2, false);
}

const std::string kTimesUp = "/Hud/LevelFailed/TimesUp";

TEST_F(LevelOutcomeWalk, RunningOutOfTimeFailsTheLevel) {
    // Level 2 allows 100 s; the player pauses for a while (the countdown stands still) and then
    // idles in the harbour until the time is up.
    open(2, kCloseObjective + "wait 10\nclick /Hud/ControlsCanvas/Pause\nwait 30\nclick /Hud/PauseDialog/Resume\nwait 95\n");
    frame();
    ASSERT_TRUE(playUntil([&] { return now() >= 99.0; }, 200.0));
    // Game time: the pause took none of the allowance.
    EXPECT_TRUE(require(at(kShip).getComponent<CarController>(), "CarController").canControl) << "still playing at 99 s";
    EXPECT_FALSE(shownNow(kFailedPanel));
    ASSERT_TRUE(playUntil([&] { return shownNow(kFailedPanel); }, 4.0)) << "no fail panel after the time ran out";
    EXPECT_GT(now(), 100.0 + 1.9) << "the panel follows the usual delay";
    EXPECT_TRUE(shownNow(kTimesUp));
    ASSERT_TRUE(playScript(60.0));

    const auto d = finish();
    expectOneOutcome(d, 2, false);
    EXPECT_TRUE(shown(d, kTimesUp));
    EXPECT_EQ(text(d, "/Hud/LevelFailed/TimesUp"), "TIME'S UP");
    int timesUp = 0;
    for (const auto& l : d["log"]) timesUp += l["message"].get<std::string>().rfind("Time's Up", 0) == 0 ? 1 : 0;
    EXPECT_EQ(timesUp, 1);
}

TEST_F(LevelOutcomeWalk, AnOrdinaryFailHasNoTimeUpCaption) {
    open(1, kCloseObjective + "wait 0.5\ncall @Gameplayhud ShowFailedDialog\nwait 3\n");
    ASSERT_TRUE(playScript(5.0));
    EXPECT_TRUE(shownNow(kFailedPanel));
    EXPECT_FALSE(shownNow(kTimesUp));
    finish();
}

}  // namespace
}  // namespace tw::testing
