// Contacts: one enter per new touching pair, naming the other object, with point, normal and
// speed; only pairs with a dynamic body touch.
#include "tests/support/physics_fixture.hpp"

namespace tw::testing {
namespace {

class ContactTest : public PhysicsTest {
protected:
    /// A ball of radius 0.5 resting on the floor, heard by a probe; its body.
    Rigidbody& ballOnTheFloor() {
        floor();
        GameObject& ball = object("Ball", {0, 0.5f, 0});
        ball.addComponent<SphereCollider>().radius = 0.5f;
        auto& rb = ball.addComponent<Rigidbody>();
        probe(ball);
        return rb;
    }
};

TEST_F(ContactTest, FallingBodyHitsTheFloorOnce) {
    GameObject& floorObject = floor();
    GameObject& crate = object("Crate", {0, 2, 0});
    box(crate);
    crate.addComponent<Rigidbody>();
    auto& crateProbe = probe(crate);
    seconds(2);
    EXPECT_EQ(journal, (Journal{"Crate hit Floor", "Floor hit Crate"}));

    const Collision& hit = crateProbe.lastHit;
    EXPECT_EQ(hit.gameObject, &floorObject);
    EXPECT_EQ(hit.collider, floorObject.getComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 0.05f);  // from the crate toward the floor
    // It fell 1.5 units: about sqrt(2 g h) = 5.4 units per second.
    EXPECT_NEAR(hit.relativeSpeed, 5.4f, 0.5f);
    const Collision& seen = floorObject.getComponent<PhysicsProbe>()->lastHit;
    EXPECT_EQ(seen.gameObject, &crate);
    EXPECT_NEAR(seen.normal.y, 1.0f, 0.05f);
    // It rests on the floor.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, BouncingBackTouchesAgain) {
    Rigidbody& rb = ballOnTheFloor();
    seconds(0.5);
    EXPECT_EQ(journal.size(), 2u);
    rb.setVelocity({0, 6, 0});
    seconds(2);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ContactTest, ABodyThatPartsOnlyBrieflyGoesOnTouching) {
    // A ball on the floor hopping up a little and landing again within 0.3 s: one touch; a
    // high bounce that stays off longer touches again.
    Rigidbody& rb = ballOnTheFloor();
    seconds(0.5);
    ASSERT_EQ(journal.size(), 2u);
    for (int hop = 0; hop < 3; ++hop) {
        rb.setVelocity({0, 1.2f, 0});  // about 0.24 s in the air
        seconds(0.6);
    }
    EXPECT_EQ(journal.size(), 2u) << "short hops started new touches";
    rb.setVelocity({0, 4, 0});  // about 0.8 s in the air
    seconds(1.5);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ContactTest, TwoBodiesMeet) {
    GameObject& a = object("A", {-2, 0, 0});
    box(a);
    auto& ra = a.addComponent<Rigidbody>();
    ra.useGravity = false;
    probe(a);
    GameObject& b = object("B", {2, 0, 0});
    box(b);
    b.addComponent<Rigidbody>().useGravity = false;
    probe(b);
    frames(1);
    ra.setVelocity({4, 0, 0});
    seconds(1.5);
    ASSERT_EQ(journal, (Journal{"A hit B", "B hit A"}));
    EXPECT_NEAR(a.getComponent<PhysicsProbe>()->lastHit.normal.x, 1.0f, 0.05f);
    EXPECT_NEAR(a.getComponent<PhysicsProbe>()->lastHit.relativeSpeed, 4.0f, 0.2f);
}

TEST_F(ContactTest, KinematicBodyAndStaticColliderDoNotTouch) {
    floor();
    GameObject& car = object("Car", {0, 0.4f, 0});
    box(car);
    car.addComponent<Rigidbody>().isKinematic = true;
    probe(car);
    seconds(0.5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, ChildColliderOfABodyIsNamed) {
    floor();
    GameObject& car = object("Car", {0, 2, 0});
    car.addComponent<Rigidbody>();
    GameObject& hull = object("Hull", {0, 2, 0});
    hull.setParent(&car);
    box(hull);
    GameObject& mast = object("Mast", {0, 3, 0});
    mast.setParent(&car);
    box(mast, {0.2f, 1, 0.2f});
    auto& floorProbe = *engine.find("Floor")->getComponent<PhysicsProbe>();
    seconds(2);
    EXPECT_EQ(journal, (Journal{"Floor hit Hull"}));
    EXPECT_EQ(floorProbe.lastHit.collider, hull.getComponent<Collider>());
    // The body moved the whole hierarchy.
    EXPECT_NEAR(mast.transform().position().y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace tw::testing
