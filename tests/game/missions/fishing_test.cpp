// The fisherman's chain on the ship: the ship held and without controls for 15.1 s, the camera
// back at 13.1 s, the animation's steps, the walk in place on later spots, muted effects.
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_events.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/gameflow/base/game_flow_keys.hpp"
#include "game/missions/fishing_man_controler.hpp"
#include "kits/waypoints/waypoint_mover.hpp"
#include "tests/support/flow_fixture.hpp"

namespace tw::testing {
namespace {

// Puts a controller for a fishing stop on a small ship rig and checks what it switches, and when,
// once a tagged trigger touches the hull. The fixture builds the ship, cameras, fisherman, rod,
// catch and two paths, then runs one frame so that the controller has started before a test
// begins. Tests send the trigger event themselves, advance the simulated clock and read flags back
// from the same objects the controller changes. Times count from the event, so the waits within a
// test add up.
class FishingTest : public FlowTest {
protected:
    FishingTest() {
        services();
        ship = &object("Ship");
        ship->setTag("PlayerC");
        body = &ship->addComponent<Rigidbody>();
        hull = &ship->addComponent<BoxCollider>();
        controls = &object("Controls");
        vehicleCam = &object("VehicleCam", ship);
        fishingCam = &object("FishingCam", ship);
        GameObject& man = object("Fisherman", ship);
        fisherman = &man.addComponent<Animator>();
        mover = &man.addComponent<WaypointMover>();
        mover->mode = WaypointMover::Mode::Once;
        // The mover starts disabled, so the fisherman stays put until the chain switches it on.
        mover->setEnabled(false);
        pole = &object("Pole", &man);
        fishes = &object("Fishes", ship);
        fishing = &ship->addComponent<FishingManControler>();
        fishing->Player = *fisherman;
        fishing->ShipControls = *controls;
        // The first path ends at (1, 0, 3), where the second begins, and the second ends at the
        // origin. The two end points differ, so a position alone tells which walk has finished.
        fishing->wayPoints = {path("ToPlace", {{0, 0, 2}, {1, 0, 3}}), path("AfterFishing", {{1, 0, 3}, {0, 0, 0}})};
        fishing->FishingCamera = *fishingCam;
        fishing->VehicleCam = *vehicleCam;
        fishing->Pole = *pole;
        fishing->FishesActive = *fishes;
        spot = &make<BoxCollider>("Spot");
        spot->isTrigger = true;
        spot->gameObject().setTag("StopForFishing");
        frames(1);
    }

    // Makes a parent object with one child per point, named P0, P1 and so on in the order given.
    // Both the path and its points hang under the ship.
    Ref<GameObject> path(const std::string& name, std::vector<glm::vec3> points) {
        GameObject& p = object(name, ship);
        for (std::size_t k = 0; k < points.size(); ++k) object("P" + std::to_string(k), &p).transform().setPosition(points[k]);
        return p;
    }
    // Sends the enter event directly, so the spot and hull need not overlap. No exit is ever sent;
    // a second call counts as the next arrival.
    void enterSpot() { dispatchTrigger(engine, TriggerPhase::Enter, *spot, *hull); }
    // The list covers every request since the test began, so a caller that wants one run's sounds
    // must remember the size beforehand and skip that many.
    std::vector<std::string> played() {
        std::vector<std::string> clips;
        for (const SoundRequest& r : requests()) clips.push_back(r.clip);
        return clips;
    }
    /// What the player sees and holds at one moment of the chain.
    struct Moment {
        // The tables fill these flags by position, and all are bool, so a changed order would
        // still compile but compare the wrong things. Keep now() and the tables in step with it.
        bool held, controls, fishingCamera, walking, idle, casting, reeling, pole, fishes;
    };
    Moment now() const {
        return {body->isKinematic,          controls->activeSelf(),
                fishingCam->activeSelf(),   fisherman->GetBool("IsWalking"),
                fisherman->GetBool("IsFishingIdle"), fisherman->GetBool("IsCasting"),
                fisherman->GetBool("IsReeling"),     pole->activeSelf(),
                fishes->activeSelf()};
    }

    GameObject* ship = nullptr;
    Rigidbody* body = nullptr;
    BoxCollider* hull = nullptr;
    GameObject* controls = nullptr;
    GameObject* vehicleCam = nullptr;
    GameObject* fishingCam = nullptr;
    Animator* fisherman = nullptr;
    WaypointMover* mover = nullptr;
    GameObject* pole = nullptr;
    GameObject* fishes = nullptr;
    FishingManControler* fishing = nullptr;
    BoxCollider* spot = nullptr;
};

TEST_F(FishingTest, AtStartTheRodCatchAndFishingCameraAreHiddenAndTheFirstPathIsSet) {
    EXPECT_FALSE(fishingCam->activeSelf());
    EXPECT_FALSE(pole->activeSelf());
    EXPECT_FALSE(fishes->activeSelf());
    EXPECT_EQ(mover->path.get(), fishing->wayPoints[0].get());
}

// Samples sit on both sides of a change: at 13.05 s the fishing camera is still on and at 13.3 s
// it is off; at 15.05 s the ship is still held and at 15.3 s it is free. Walking gives way to the
// idle pose between 3.05 s and 3.3 s in the same way.
TEST_F(FishingTest, TheChainHoldsTheShipFor15SecondsAndGivesTheCameraBackAt13) {
    struct Step {
        double at;
        Moment expected;
    };
    // held, controls, fishing camera, walking, idle, casting, reeling, rod, catch
    const std::vector<Step> steps = {
        {0.05, {true, false, true, false, false, false, false, false, false}},
        {0.3, {true, false, true, true, false, false, false, false, false}},
        {3.05, {true, false, true, true, false, false, false, false, false}},
        {3.3, {true, false, true, false, true, false, false, true, false}},
        {4.3, {true, false, true, false, false, true, false, true, false}},
        {8.3, {true, false, true, false, false, false, true, true, false}},
        {13.05, {true, false, true, false, false, false, true, true, false}},
        {13.3, {true, false, false, false, false, false, false, true, true}},
        {15.05, {true, false, false, false, false, false, false, true, true}},
        {15.3, {false, true, false, false, false, false, false, false, true}},
    };
    // Each step runs in the first frame at or after its time, so a sample just after a step
    // allows for the frames the chain may have gathered by then.
    enterSpot();
    double t = 0;
    for (const Step& s : steps) {
        // The table holds times since the event, while the clock takes a duration: going from 0.05
        // to 0.3 advances it by 0.25 s.
        seconds(s.at - t);
        t = s.at;
        const Moment m = now();
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        EXPECT_EQ(m.held, s.expected.held);
        EXPECT_EQ(m.controls, s.expected.controls);
        EXPECT_EQ(m.fishingCamera, s.expected.fishingCamera);
        // The vehicle camera must be the exact opposite of the fishing camera, so it has no column
        // of its own.
        EXPECT_EQ(vehicleCam->activeSelf(), !s.expected.fishingCamera);
        EXPECT_EQ(m.walking, s.expected.walking);
        EXPECT_EQ(m.idle, s.expected.idle);
        EXPECT_EQ(m.casting, s.expected.casting);
        EXPECT_EQ(m.reeling, s.expected.reeling);
        EXPECT_EQ(m.pole, s.expected.pole);
        EXPECT_EQ(m.fishes, s.expected.fishes);
    }
    EXPECT_TRUE(logged(LogLevel::Info, "enterence"));
}

TEST_F(FishingTest, HeWalksToHisPlaceOnTheFirstSpotAndTakesTheSecondPathAfterwards) {
    enterSpot();
    seconds(3.05);
    EXPECT_NEAR(glm::distance(mover->transform().position(), glm::vec3(1, 0, 3)), 0.0f, 1e-3f);
    // 3.05 + 10.35 makes 13.4 s after the event, past the camera's return but before the ship is
    // released.
    seconds(10.35);  // EndFishing: the mover walks the path after fishing from its start
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(mover->path.get(), fishing->wayPoints[1].get());
    seconds(3);
    EXPECT_NEAR(glm::distance(mover->transform().position(), glm::vec3(0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(FishingTest, OnTheSecondSpotHeWalksInPlaceUntilTheIdlePose) {
    enterSpot();
    // Twenty seconds outlast the whole chain, so the next event meets a free ship and a fisherman
    // who has fished once.
    seconds(20);
    ASSERT_TRUE(fishing->fishedBefore());
    enterSpot();
    seconds(0.15);
    const glm::vec3 standing = mover->transform().position();
    EXPECT_TRUE(fisherman->GetBool("IsWalking"));
    // This reaches 3.0 s, just before the idle pose. The exact comparison below allows no movement
    // at all while the walking flag is set.
    seconds(2.85);
    EXPECT_TRUE(fisherman->GetBool("IsWalking"));
    EXPECT_EQ(mover->transform().position(), standing);
    seconds(0.35);
    EXPECT_TRUE(fisherman->GetBool("IsFishingIdle"));
    EXPECT_FALSE(mover->enabled());
    // The total is now 15.85 s, past the release at 15.1 s, so the second stop is as long as the
    // first.
    seconds(12.5);
    EXPECT_FALSE(body->isKinematic);
}

// The buoy is a trigger too but lacks the fishing tag. One second is ample, since a real stop
// already shows after 0.05 s.
TEST_F(FishingTest, OtherCollidersDoNotStopTheShip) {
    auto& buoy = make<BoxCollider>("Buoy");
    buoy.isTrigger = true;
    dispatchTrigger(engine, TriggerPhase::Enter, buoy, *hull);
    seconds(1);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(fishing->fishedBefore());
}

TEST_F(FishingTest, WithEffectsMutedTheChainRunsTheSameSilently) {
    struct Case {
        int mute;
        std::vector<std::string> sounds;
    };
    // Both cases use the same ship, so the muted run is also a later spot. Key value 0 lets the
    // three clips through in this order, and 1 expects none.
    for (const Case& c : {Case{0, {"fishing_cast", "fishing_reel", "happy_feelings"}}, Case{1, {}}}) {
        SCOPED_TRACE("Sound key " + std::to_string(c.mute));
        engine.prefs().setInt(GameFlowKeys::Sound, c.mute);
        const std::size_t before = played().size();
        enterSpot();
        seconds(15.05);
        EXPECT_TRUE(body->isKinematic);
        seconds(0.35);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(controls->activeSelf());
        const std::vector<std::string> all = played();
        // Only requests made since this case began are compared. The three clips of the first case
        // lie before the start of the second one's range, which must be empty.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.sounds);
    }
}

}  // namespace
}  // namespace tw::testing
