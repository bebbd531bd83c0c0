// The triggers and contacts that move a level on or end it, in the Bullet world: checkpoints
// and their counter, the finish trigger, the parking finish, traffic, obstacle damage, the
// danger contact and the cutter.
#include "game/gameflow/level/check_point_controller.hpp"
#include "game/gameflow/level/check_points.hpp"
#include "game/gameflow/level/collision.hpp"
#include "game/gameflow/level/collosion.hpp"
#include "game/gameflow/level/completelevel.hpp"
#include "game/gameflow/level/finishpoint.hpp"
#include "game/gameflow/level/level_fail.hpp"
#include "game/gameflow/level/traffic_collide.hpp"
#include "game/missions/look_at_target.hpp"
#include "tests/game/gameflow/level/gameplay_fixture.hpp"

namespace tw::testing {
namespace {

class LevelTriggerTest : public GameplayTest {
protected:
    LevelTriggerTest() {
        // Level 3 is the source of the 3 in the Complete and Fail events below. The dialog has to
        // be closed because it all but stops game time, and the physics steps with it.
        openHud(3).CloseObjectiveDialog();
        frames(1);
    }
    /// A static box tagged `tag` that is moved by its transform (no rigid body).
    GameObject& mover(const std::string& name, const std::string& tag, glm::vec3 at) { return body(name, tag, at, false); }
    /// Moves `o` to `at` and lets a few physics steps run.
    void moveTo(GameObject& o, glm::vec3 at) {
        // Setting the position jumps there without sweeping the path between, so contacts are
        // found only by the steps that follow.
        o.transform().setPosition(at);
        frames(3);
    }
};

TEST_F(LevelTriggerTest, CheckpointChainAdvancesOnlyForThePlayerCCollider) {
    GameObject& arrow = object("Arrow");
    auto& pointer = arrow.addComponent<lookAtPointer>();
    // Inactive until the chain is complete, so nothing starts with a half-filled list.
    GameObject& parent = panel("CheckPoints", false);
    std::vector<GameObject*> points;
    for (int n = 0; n < 3; ++n) {
        GameObject& p = object("CheckPoint" + std::to_string(n + 1), &parent);
        p.transform().setPosition({n * 20.0f, 0, 0});
        p.addComponent<BoxCollider>().isTrigger = true;
        points.push_back(&p);
    }
    // A second loop, because each controller refers to the next point, which must exist by then.
    // The last point has no next one.
    for (int n = 0; n < 3; ++n) {
        auto& c = points[static_cast<std::size_t>(n)]->addComponent<CheckPointController>();
        c.haveNextCheckPoint = n < 2;
        if (n < 2) c.NextCheckPoint = *points[static_cast<std::size_t>(n + 1)];
    }
    auto& chain = parent.addComponent<checkPoints>();
    for (GameObject* p : points) chain.CheckPoints.emplace_back(*p);
    chain.CheckPointTarget = panel("CheckPointTarget", false);
    chain.TargetText = make<Text>("Counter");
    parent.setActive(true);
    frames(2);
    EXPECT_EQ(chain.TargetText->text, "0 / 3");
    EXPECT_TRUE(shown(chain.CheckPointTarget));
    EXPECT_TRUE(points[0]->activeSelf());
    EXPECT_FALSE(points[1]->activeSelf());
    // The arrow's pointer is never handed to the chain, yet it is aimed at the first point and
    // later follows to the second.
    EXPECT_EQ(pointer.target.get(), points[0]);

    // Starts 10 units above the point, so that contact begins with the move below and not on
    // creation.
    GameObject& hull = mover("Hull", "Player", {0, 10, 0});
    moveTo(hull, {0, 0, 0});
    // The hull's touch is noticed and logged, but it neither switches the point off nor moves the
    // counter.
    EXPECT_TRUE(points[0]->activeSelf());
    EXPECT_TRUE(logged(LogLevel::Info, "hit objectCheckPoint1"));
    EXPECT_EQ(chain.TargetText->text, "0 / 3") << "only the PlayerC collider counts";

    GameObject& sensor = mover("Sensor", "PlayerC", {0, 10, 0});
    moveTo(sensor, {0, 0, 0});
    EXPECT_FALSE(points[0]->activeSelf());
    EXPECT_TRUE(points[1]->activeSelf());
    EXPECT_EQ(pointer.target.get(), points[1]);
    EXPECT_EQ(played("checkpoint"), 1);
    EXPECT_EQ(chain.TargetText->text, "1 / 3") << "the counter counts the checkpoint passed";

    // The points are 20 units apart, and each later one is switched on only when the one before it
    // is passed, so the sensor has to take them in order.
    moveTo(sensor, {20, 0, 0});
    moveTo(sensor, {40, 0, 0});
    EXPECT_FALSE(points[2]->activeSelf());
    EXPECT_EQ(played("checkpoint"), 3);
    EXPECT_EQ(chain.TargetText->text, "3 / 3");
    EXPECT_FALSE(shown(hud->LevelComplete));
}

TEST_F(LevelTriggerTest, OnlyTheFirstFinishTriggerEntryPaysAndStartsASequence) {
    GameObject& finish = body("Finish", "Untagged", {0, 0, 0}, false, true);
    finish.addComponent<completelevel>();
    GameObject& boat = mover("Boat", "Player", {0, 10, 0});
    GameObject& other = mover("Log", "Untagged", {0, 20, 0});
    // The untagged log goes in first, to show that an entry by something other than the boat pays
    // nothing.
    moveTo(other, {0, 0, 0});
    EXPECT_EQ(coins(), 0);
    moveTo(boat, {0, 0, 0});
    // The coins are paid and the controls hidden on entry, while the sound and the next level are
    // checked only after the delay below.
    EXPECT_EQ(coins(), 450);
    EXPECT_FALSE(shown(hud->controls));
    moveTo(boat, {0, 10, 0});
    moveTo(boat, {0, 0, 0});
    EXPECT_EQ(coins(), 450) << "the first outcome stands";
    seconds(2.5);
    EXPECT_EQ(played("level_success"), 1);
    EXPECT_EQ(pref("Selected_level"), 4);
    // Comparing the whole list also proves that the event was sent just once.
    EXPECT_EQ(events("Complete"), std::vector<int>{3});
}

TEST_F(LevelTriggerTest, ParkingRingFillsInFiveSecondsAndPaysOnce) {
    GameObject& zone = body("Parking", "Untagged", {0, 0, 0}, false, true);
    // Makes the zone large enough to hold the whole ship, which is created inside it.
    zone.getComponent<BoxCollider>()->size = {6, 4, 6};
    zone.addComponent<finishpoint>();
    frames(1);
    GameObject& ship = body("Ship", "PlayerC", {0, 0, 0}, true);
    Image& ring = *hud->parkingFiller;
    frames(2);
    EXPECT_TRUE(ring.gameObject().activeSelf());
    // The ship is a dynamic body, and entering the zone makes it kinematic, so forces no longer
    // move it while the ring fills.
    EXPECT_TRUE(ship.getComponent<Rigidbody>()->isKinematic);
    // 4.8 s of 5 is a fill of about 0.96, and the wait of 0.3 s below takes it over the end.
    seconds(4.8);
    EXPECT_TRUE(zone.activeSelf());
    EXPECT_GT(ring.fillAmount, 0.9f);
    EXPECT_EQ(coins(), 0);
    seconds(0.3);
    EXPECT_FALSE(zone.activeSelf());
    EXPECT_FLOAT_EQ(ring.fillAmount, 0.0f);
    EXPECT_EQ(coins(), 450);
    // The panel follows the payment by about 2 s: it is still hidden after 1.8 s and shown 0.3 s
    // later.
    seconds(1.8);
    EXPECT_FALSE(shown(hud->LevelComplete));
    seconds(0.3);
    EXPECT_TRUE(shown(hud->LevelComplete));
    // Long enough to fill a second ring if the ship still counted as parked, so the unchanged
    // coins show that it does not.
    seconds(5);
    EXPECT_EQ(coins(), 450);
    EXPECT_EQ(events("Complete"), std::vector<int>{3});
}

TEST_F(LevelTriggerTest, AnyColliderLeavingTheParkingZoneEmptiesTheRing) {
    GameObject& zone = body("Parking", "Untagged", {0, 0, 0}, false, true);
    zone.getComponent<BoxCollider>()->size = {6, 4, 6};
    zone.addComponent<finishpoint>();
    frames(1);
    body("Ship", "PlayerC", {0, 0, 0}, true);
    // Inside the zone from the start, as 2 is less than half its width of 6. It has no player tag,
    // but its leaving still counts.
    GameObject& gull = mover("Gull", "Untagged", {2, 0, 0});
    // Two of five seconds fill about 0.4 of the ring.
    seconds(2);
    EXPECT_GT(hud->parkingFiller->fillAmount, 0.3f);
    moveTo(gull, {0, 20, 0});
    // Not compared with exactly zero, because the ship is still in the zone and the ring may fill
    // a little in the frames after the reset.
    EXPECT_LT(hud->parkingFiller->fillAmount, 0.02f);
}

TEST_F(LevelTriggerTest, OnlyTheFirstTrafficTouchStartsTheFailedSequence) {
    GameObject& car = body("Car", "Traffic", {0, 0, 0}, false, true);
    car.addComponent<trafficCollide>();
    GameObject& boat = mover("Boat", "Player", {0, 10, 0});
    GameObject& sensor = mover("Sensor", "PlayerC", {0, 30, 0});
    // Three entries follow in all, one by the sensor, which stays inside, and two by the boat.
    // They must give one sound and one Fail event between them.
    moveTo(sensor, {0, 0, 0});
    moveTo(boat, {0, 0, 0});
    moveTo(boat, {0, 10, 0});
    moveTo(boat, {0, 0, 0});
    seconds(2.5);
    EXPECT_TRUE(shown(hud->LevelFail));
    EXPECT_EQ(played("level_fail"), 1);
    EXPECT_EQ(events("Fail"), std::vector<int>{3});
}

TEST_F(LevelTriggerTest, FiveObstacleContactsThenAnyContactFailsOnce) {
    GameObject& ship = body("Ship", "Player", {0, 50, 0}, true);
    auto& damage = ship.addComponent<LevelFail>();
    damage.GPH = *hud;
    // Created visible, so the check after the first frame proves that the damage component hides
    // it at the start.
    damage.Fire = panel("Fire", true);
    frames(1);
    EXPECT_FALSE(shown(damage.Fire));
    // Touching one thing after another: obstacles 0 to 4, then a buoy, a pier and obstacle 5.
    std::vector<GameObject*> things;
    for (int n = 0; n < 8; ++n) {
        const char* tag = (n < 5 || n == 7) ? "Obstacle" : "Untagged";
        things.push_back(&body("Thing" + std::to_string(n), tag, {n * 10.0f, 0, 0}, false));
    }
    auto touch = [&](int n) {
        // The things stand 10 units apart, so each touch reaches one of them. Afterwards the ship
        // is lifted to 50 and set halfway to the next, which ends the contact and makes the next
        // touch a new one.
        ship.transform().setPosition({n * 10.0f, 0.9f, 0});
        // The ship is a dynamic body, so speed left from the last touch or from falling would
        // carry it off before contact is found.
        ship.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
        frames(2);
        ship.transform().setPosition({n * 10.0f + 5, 50, 0});
        frames(2);
    };
    for (int n = 0; n < 5; ++n) touch(n);
    EXPECT_EQ(damage.powerLeft(), 0);
    EXPECT_TRUE(logged(LogLevel::Info, "less power  0"));
    // Longer than the delay of the failed sequence, so a failure started by the fifth hit would
    // have shown by now. Power 0 alone ends nothing.
    seconds(3);
    EXPECT_FALSE(shown(hud->LevelFail));
    EXPECT_FALSE(shown(damage.Fire));

    // Thing 5 is not an obstacle: with no power left, contact with anything starts the failure.
    // Things 6 and 7 then check that it starts only once.
    touch(5);
    EXPECT_TRUE(shown(damage.Fire));
    EXPECT_TRUE(logged(LogLevel::Info, "powerEnding"));
    touch(6);
    touch(7);
    seconds(2.5);
    EXPECT_TRUE(shown(hud->LevelFail));
    EXPECT_EQ(played("blast"), 1);
    EXPECT_EQ(events("Fail"), std::vector<int>{3});
}

TEST_F(LevelTriggerTest, DangerContactReplacesTheSceneByGameOver) {
    // The scene must be registered under this name before the contact, so that it can be opened.
    engine.scenes().add("GameOver", [](Scene& s) { s.createObject("GameOverScreen"); });
    GameObject& ship = body("Ship", "Player", {0, 0.9f, 0}, true);
    ship.addComponent<collision>();
    body("Reef", "Untagged", {10, 0, 0}, false);
    frames(3);
    EXPECT_EQ(engine.activeScene()->name(), "Test");
    // Placed just under the ship, so this creation is what brings about the contact.
    body("Rocks", "danger", {0, 0, 0}, false);
    frames(4);
    EXPECT_EQ(engine.activeScene()->name(), "GameOver");
    EXPECT_EQ(engine.prefs().getString("GameOver"), "Crashed");
    // Checks the key as well, and reads it with a default of -1, so that a stored 0 cannot be
    // mistaken for a value that was never written.
    EXPECT_TRUE(engine.prefs().hasKey("Earning"));
    EXPECT_EQ(pref("Earning", -1), 0);
}

TEST_F(LevelTriggerTest, CutterDestroysOnlyCutterTaggedObjects) {
    GameObject& blade = body("Blade", "Untagged", {0, 0, 0}, false, true);
    blade.addComponent<collosion>();
    GameObject& wheat = mover("Wheat", "cutter", {0, 10, 0});
    GameObject& stone = mover("Stone", "Untagged", {0, 20, 0});
    // Taken before the contact, because the plain references cannot tell whether their object
    // still exists, while a Ref turns false once it is destroyed.
    const Ref<GameObject> wheatRef(wheat), stoneRef(stone);
    moveTo(wheat, {0, 0, 0});
    moveTo(stone, {0, 0, 0});
    EXPECT_FALSE(wheatRef);
    EXPECT_TRUE(stoneRef);
}

}  // namespace
}  // namespace tw::testing
