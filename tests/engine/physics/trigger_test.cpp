// Trigger overlaps: enter once, stay on every step, leave when either side moves out, is
// deactivated, disabled or destroyed.
#include <functional>

#include "tests/support/physics_fixture.hpp"

namespace tw::testing {
namespace {

using TriggerTest = PhysicsTest;

// Neither object has a rigid body, so the overlap must be found from transforms alone. The two
// boxes overlap at a distance of 0.5 and are well apart at 5.
TEST_F(TriggerTest, TransformMovedObjectEntersStaysAndLeaves) {
    GameObject& zone = staticBox("Zone", {0, 0, 0}, true);
    GameObject& boat = staticBox("Boat", {5, 0, 0});  // no rigid body: moved by its transform
    frames(3);
    EXPECT_TRUE(journal.empty());

    boat.transform().setPosition({0.5f, 0, 0});
    // The first frame is for the enter, the other thirty are for the stays.
    frames(1);
    frames(30);
    auto& zoneProbe = *zone.getComponent<PhysicsProbe>();
    auto& boatProbe = *boat.getComponent<PhysicsProbe>();
    EXPECT_EQ(journal, (Journal{"Zone enter Boat", "Boat enter Zone"}));
    // A stay for every step after the one that entered, on both sides.
    EXPECT_GT(zoneProbe.stays, 20);
    EXPECT_EQ(zoneProbe.stays, boatProbe.stays);
    // Frames and physics steps need not match one to one, so new stays are measured against the
    // steps the probe itself has counted.
    const int steps = zoneProbe.steps;
    const int stays = zoneProbe.stays;
    frames(12);
    EXPECT_EQ(zoneProbe.stays - stays, zoneProbe.steps - steps);

    boat.transform().setPosition({5, 0, 0});
    frames(3);
    EXPECT_EQ(journal, (Journal{"Zone enter Boat", "Boat enter Zone", "Zone exit Boat", "Boat exit Zone"}));
    // After the exit the count must stand still, as a stay arriving later would belong to an
    // overlap that has ended.
    const int after = zoneProbe.stays;
    frames(5);
    EXPECT_EQ(zoneProbe.stays, after);
}

TEST_F(TriggerTest, MovingTriggerMeetsStaticCollider) {
    GameObject& marker = staticBox("Marker", {0, 0, 0});
    GameObject& zone = staticBox("Zone", {0, 0, 3}, true);
    frames(2);
    EXPECT_TRUE(journal.empty());
    // This time the trigger moves and the solid stands still. At 0.9 the boxes overlap by a small
    // margin, which is enough for an enter.
    zone.transform().setPosition({0, 0, 0.9f});
    frames(2);
    EXPECT_EQ(journal, (Journal{"Zone enter Marker", "Marker enter Zone"}));
    (void)marker;
}

TEST_F(TriggerTest, TwoTriggersMeet) {
    staticBox("Waypoint", {0, 0, 0}, true);
    GameObject& car = staticBox("Car", {0, 0, 0.5f}, true);
    frames(2);
    EXPECT_EQ(journal, (Journal{"Waypoint enter Car", "Car enter Waypoint"}));
    car.transform().setPosition({0, 0, 5});
    frames(2);
    // Two enters and two exits; parting two triggers tells both sides, as with a trigger and a
    // solid.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, FallingBodyEntersTriggerBelow) {
    staticBox("Zone", {0, -3, 0}, true);
    GameObject& ball = object("Ball", {0, 0, 0});
    ball.addComponent<SphereCollider>().radius = 0.25f;
    ball.addComponent<Rigidbody>();
    probe(ball);
    // In 0.3 s the ball falls about 0.44 units, still well above the zone at -3.
    seconds(0.3);
    EXPECT_TRUE(journal.empty());
    seconds(1.0);
    // After 1.3 s in all, the ball would be about 8 units down, as a trigger does not stop it.
    // Exits may have been recorded too, so only the first two entries are compared.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "Zone enter Ball");
    EXPECT_EQ(journal[1], "Ball enter Zone");
}

// The parking finish holds the vehicle still once it stays inside: the overlap goes on.
TEST_F(TriggerTest, BodyMadeKinematicInsideKeepsStaying) {
    struct HoldOnStay : Component {
        TW_COMPONENT(HoldOnStay, Component)
    protected:
        void onTriggerStay(Collider& other) override {
            // Runs on every stay, so the flag is set again each time. The check for a body is
            // needed because a collider can belong to an object without one.
            if (auto* rb = other.gameObject().getComponent<Rigidbody>()) rb->isKinematic = true;
        }
    };
    GameObject& zone = staticBox("Parking", {0, 0, 0}, true);
    zone.addComponent<HoldOnStay>();
    GameObject& car = object("Car", {0, 0, -3});
    box(car);
    auto& rb = car.addComponent<Rigidbody>();
    rb.useGravity = false;
    // At 4 units per second the car covers the 3 units to the zone's centre in 0.75 s, so it is
    // inside, and held, before the first second ends.
    rb.setVelocity({0, 0, 4});
    probe(car);
    seconds(1);
    ASSERT_EQ(journal, (Journal{"Parking enter Car", "Car enter Parking"}));
    const glm::vec3 held = car.transform().position();
    const int stays = zone.getComponent<PhysicsProbe>()->stays;
    seconds(1);
    // The switch to kinematic must not look like leaving and coming back, so the journal keeps its
    // two enters.
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(car.transform().position(), held);
    // A second holds about 50 steps of 0.02 s; asking for more than 40 leaves some room.
    EXPECT_GT(zone.getComponent<PhysicsProbe>()->stays, stays + 40);
}

TEST_F(TriggerTest, TagsReachThroughTheOtherCollider) {
    struct TagProbe : Component {
        TW_COMPONENT(TagProbe, Component)
    public:
        std::string seen;

    protected:
        void onTriggerEnter(Collider& other) override { seen = other.gameObject().tag(); }
    };
    GameObject& zone = staticBox("Zone", {0, 0, 0}, true);
    auto& tags = zone.addComponent<TagProbe>();
    GameObject& car = staticBox("Car", {0, 0, 5});
    // The tag is set while the car is still outside, so the probe can read it from the collider it
    // is handed on entering.
    car.setTag("PlayerC");
    car.transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(tags.seen, "PlayerC");
}

TEST_F(TriggerTest, CollidersOfOneBodyOrObjectNeverMeet) {
    GameObject& car = object("Car", {0, 0, 0});
    car.addComponent<Rigidbody>().useGravity = false;
    box(car);
    probe(car);
    GameObject& sensor = object("Sensor", {0, 0, 0});
    sensor.setParent(&car);
    // The sensor surrounds the car's own box and would report it at once if both did not belong to
    // the same body.
    box(sensor, glm::vec3(2.0f), true);
    probe(sensor);
    // The second case has no body: a trigger and a solid on one object, fully overlapping. At 10
    // units from the car, neither pair can disturb the other.
    GameObject& post = object("Post", {10, 0, 0});
    box(post, glm::vec3(1.0f), true);
    box(post);
    probe(post);
    frames(5);
    EXPECT_TRUE(journal.empty());
}

// The boxes overlap, but a pair is reported only if one side is a trigger or a dynamic body takes
// part, and here neither holds.
TEST_F(TriggerTest, StaticSolidsDoNotMeet) {
    staticBox("A", {0, 0, 0});
    staticBox("B", {0.5f, 0, 0});
    frames(5);
    EXPECT_TRUE(journal.empty());
}

// Every way an overlap can end tells each side that still listens exactly once.
struct Ending {
    const char* name;
    const char* going;  // the object the ending is done to
    // Gets the object named by `going`. The engine is passed along because destroying goes through
    // it.
    std::function<void(Engine&, GameObject&)> end;
    // The entries expected after the ending, in order, without the enters that came before.
    Journal heard;
};

class TriggerEndingTest : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEndingTest, EachListeningSideHearsOneExit) {
    const Ending& e = GetParam();
    staticBox("Zone", {0, 0, 0}, true);
    staticBox("Car", {0, 0, 0.5f});
    frames(3);
    ASSERT_EQ(journal, (Journal{"Zone enter Car", "Car enter Zone"}));
    // The enters are dropped here, so the final comparison covers the ending alone.
    journal.clear();
    e.end(engine, *engine.find(e.going));
    // The frames beyond the first give a repeated exit time to show up.
    frames(6);  // a destruction takes effect at the end of the first
    EXPECT_EQ(journal, e.heard);
}

void moveAway(Engine&, GameObject& o) { o.transform().setPosition({0, 0, 10}); }
void deactivate(Engine&, GameObject& o) { o.setActive(false); }
void disableCollider(Engine&, GameObject& o) { o.getComponent<Collider>()->setEnabled(false); }
void destroyObject(Engine& e, GameObject& o) { e.destroy(o); }
// Removes the collider alone, so the object's probe lives on, unlike with `destroyObject`.
void destroyCollider(Engine& e, GameObject& o) { e.destroy(*o.getComponent<Collider>()); }

// The trigger's side is told first, whichever of the two ended the overlap.
const Journal kBoth{"Zone exit Car", "Car exit Zone"};

// A deactivated object hears nothing more, so those two rows expect one entry from the other side.
// A destroyed object still hears its own exit, so its rows expect both.
INSTANTIATE_TEST_SUITE_P(Endings, TriggerEndingTest,
                         ::testing::Values(Ending{"TriggerMovesOut", "Zone", moveAway, kBoth},
                                           Ending{"OtherMovesOut", "Car", moveAway, kBoth},
                                           Ending{"TriggerDeactivated", "Zone", deactivate, {"Car exit Zone"}},
                                           Ending{"OtherDeactivated", "Car", deactivate, {"Zone exit Car"}},
                                           // The object stays active: its other components still listen.
                                           Ending{"TriggerDisabled", "Zone", disableCollider, kBoth},
                                           Ending{"OtherDisabled", "Car", disableCollider, kBoth},
                                           Ending{"TriggerDestroyed", "Zone", destroyObject, kBoth},
                                           Ending{"OtherDestroyed", "Car", destroyObject, kBoth},
                                           Ending{"TriggerColliderDestroyed", "Zone", destroyCollider, kBoth},
                                           Ending{"OtherColliderDestroyed", "Car", destroyCollider, kBoth}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, DeactivationEndsTheOverlapAtOnce) {
    GameObject& zone = staticBox("Zone", {0, 0, 0}, true);
    staticBox("Car", {0, 0, 0.5f});
    frames(3);
    journal.clear();
    // No frame runs before the comparison, so the exit must be delivered within this call.
    zone.setActive(false);
    EXPECT_EQ(journal, (Journal{"Car exit Zone"}));
    // Coming back at the same place counts as a new overlap, with an enter for both sides.
    zone.setActive(true);
    frames(2);
    EXPECT_EQ(journal, (Journal{"Car exit Zone", "Zone enter Car", "Car enter Zone"}));
}

// A checkpoint hides itself when reached: the car hears the enter, then the exit.
TEST_F(TriggerTest, TriggerHidingItselfOnEnterLeavesInOrder) {
    struct HideOnEnter : Component {
        TW_COMPONENT(HideOnEnter, Component)
    protected:
        // Deactivates the trigger while its enter is still being handed out, before the car has
        // heard of it.
        void onTriggerEnter(Collider&) override { gameObject().setActive(false); }
    };
    GameObject& checkpoint = staticBox("Checkpoint", {0, 0, 0}, true);
    checkpoint.addComponent<HideOnEnter>();
    // The checkpoint's own probe comes first, so it still hears the enter.
    GameObject& car = staticBox("Car", {0, 0, 5});
    frames(2);
    car.transform().setPosition({0, 0, 0});
    frames(3);
    // The car's exit has to wait until its enter has been delivered, though the overlap ended
    // earlier. The checkpoint is inactive by then and hears no exit.
    EXPECT_EQ(journal, (Journal{"Checkpoint enter Car", "Car enter Checkpoint", "Car exit Checkpoint"}));
    EXPECT_FALSE(checkpoint.activeSelf());
}

TEST_F(TriggerTest, UnloadingASceneEndsOverlapsWithKeptObjects) {
    engine.scenes().add("Level", [](Scene& s) {
        GameObject& zone = s.createObject("Zone");
        // This zone carries no probe, so the journal shows the car's side only.
        zone.addComponent<BoxCollider>().isTrigger = true;
    });
    engine.scenes().add("Other", [](Scene&) {});
    GameObject& car = staticBox("Car", {0, 0, 0});
    // Keeps the car, and with it its probe and collider, through both scene changes below.
    engine.dontDestroyOnLoad(car);
    engine.loadScene("Level");
    frames(3);
    EXPECT_EQ(journal, (Journal{"Car enter Zone"}));
    engine.loadScene("Other");
    frames(2);
    EXPECT_EQ(journal, (Journal{"Car enter Zone", "Car exit Zone"}));
    // The zone's collider has left the world with its scene; the one that remains is the car's.
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(TriggerTest, BecomingATriggerAtRunTime) {
    GameObject& zone = staticBox("Zone", {0, 0, 0});
    staticBox("Car", {0, 0, 0.5f});
    frames(2);
    EXPECT_TRUE(journal.empty());
    // A plain write to the field, with the boxes already overlapping and neither of them moving;
    // the world has to notice the change by itself.
    zone.getComponent<BoxCollider>()->isTrigger = true;
    frames(2);
    EXPECT_EQ(journal, (Journal{"Zone enter Car", "Car enter Zone"}));
    // Turning solid again ends the overlap, as two solids without bodies do not meet, and both
    // sides get an exit.
    zone.getComponent<BoxCollider>()->isTrigger = false;
    frames(2);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2], "Zone exit Car");
}

TEST_F(TriggerTest, ResizedColliderEntersAndLeaves) {
    GameObject& zone = staticBox("Zone", {0, 0, 0}, true);
    staticBox("Car", {0, 0, 3});
    frames(2);
    EXPECT_TRUE(journal.empty());
    // A depth of 6 reaches 3 units from the centre, up to the middle of the car, so the zone
    // enters without having moved.
    zone.getComponent<BoxCollider>()->size = {1, 1, 6};
    frames(2);
    EXPECT_EQ(journal.size(), 2u);
    // Half the scale cuts the reach to 1.5 units, short of the car, so size and scale must both
    // count in the world.
    zone.transform().setLocalScale({1, 1, 0.5f});
    frames(2);
    EXPECT_EQ(journal.size(), 4u);
}

}  // namespace
}  // namespace tw::testing
