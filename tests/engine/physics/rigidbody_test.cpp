// Rigid bodies: gravity, forces, drag, constraints, teleports and kinematic switching.
#include <glm/gtc/quaternion.hpp>

#include "tests/support/physics_fixture.hpp"

namespace tw::testing {
namespace {

// Drives single bodies through an exact number of physics steps and compares their motion with
// hand-calculated values. `body` creates an object with a box and a rigid body, the test changes
// its settings, and `steps` moves the world on. Fifty steps make one second, which keeps the
// expected numbers simple. Most tests switch gravity off to look at one effect alone, and bodies
// that share a test without being meant to meet stand 10 units apart. Exact comparisons are used
// where a body must not move at all, tolerances where the solver adds up steps.
class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody& body(const std::string& name, glm::vec3 at) {
        GameObject& o = object(name, at);
        box(o);
        return o.addComponent<Rigidbody>();
    }
    /// Runs whole physics steps of 0.02 s, one per frame.
    void steps(int n) {
        // Frame and physics step have the same length, so no remainder of time is carried over and
        // n calls give n steps.
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }
};

TEST_F(RigidbodyTest, FallsUnderGravity) {
    Rigidbody& rb = body("Stone", {0, 10, 0});
    steps(50);
    // One second of free fall: 4.9 units down (a little more for the step-wise integration).
    EXPECT_NEAR(rb.transform().position().y, 10.0f - 4.9f, 0.15f);
    // The speed grows by 9.81 * 0.02 in each step, so after 50 steps it is 9.81 however the
    // position is integrated.
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocity) {
    Rigidbody& rb = body("Probe", {0, 0, 0});
    rb.useGravity = false;
    rb.setVelocity({1, 0, 0});
    steps(50);
    EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb.transform().position().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityOfTheWorldCanChange) {
    Rigidbody& rb = body("Stone", {0, 0, 0});
    // The body already exists when gravity changes, so the new value has to reach bodies in the
    // world and not just later ones.
    world.setGravity({0, 0, 0});
    steps(20);
    EXPECT_EQ(rb.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(world.gravity(), glm::vec3(0, 0, 0));
}

struct Push {
    const char* name;
    ForceMode mode;
    glm::vec3 amount;
    float mass;
    // Worked out by hand for each row, starting from rest without gravity.
    float velocityAfterOneSecond;  // along x
};

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<Push> {};

TEST_P(ForceTest, ChangesVelocityAsItsModeSays) {
    const Push& p = GetParam();
    Rigidbody& rb = body("Sled", {0, 0, 0});
    rb.useGravity = false;
    rb.mass = p.mass;
    // `Force` and `Acceleration` act for one step and have to be given again in each. `Impulse`
    // and `VelocityChange` act in full at once, so repeating them would multiply the result by 50.
    const bool continuous = p.mode == ForceMode::Force || p.mode == ForceMode::Acceleration;
    for (int i = 0; i < 50; ++i) {
        if (continuous || i == 0) rb.addForce(p.amount, p.mode);
        engine.runFrame(0.02);
    }
    EXPECT_NEAR(rb.velocity().x, p.velocityAfterOneSecond, 1e-3f);
}

// All rows use amount 4 and mass 2. The modes that heed mass end at 4 / 2 = 2, the two that ignore
// it at 4.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(Push{"Force", ForceMode::Force, {4, 0, 0}, 2, 2},
                                           Push{"Acceleration", ForceMode::Acceleration, {4, 0, 0}, 2, 4},
                                           Push{"Impulse", ForceMode::Impulse, {4, 0, 0}, 2, 2},
                                           Push{"VelocityChange", ForceMode::VelocityChange, {4, 0, 0}, 2, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, ImpulseShowsInTheVelocityAtOnce) {
    Rigidbody& rb = body("Ball", {0, 0, 0});
    rb.mass = 4;
    rb.addForce({8, 0, 0}, ForceMode::Impulse);
    // 8 / 4 = 2, read before any step has run: `addForce` must change the velocity itself and not
    // leave it to the next step.
    EXPECT_EQ(rb.velocity(), glm::vec3(2, 0, 0));
}

TEST_F(RigidbodyTest, DragSlowsItDown) {
    Rigidbody& free = body("Free", {0, 0, 0});
    Rigidbody& dragged = body("Dragged", {0, 0, 10});
    for (Rigidbody* rb : {&free, &dragged}) {
        rb->useGravity = false;
        rb->setVelocity({10, 0, 0});
    }
    // Both bodies start out alike, so the difference at the end comes from drag alone: about 3.7
    // against 10.
    dragged.drag = 1;
    steps(50);
    EXPECT_NEAR(free.velocity().x, 10.0f, 1e-3f);
    // v' = v / (1 + dt drag) per step: 10 / 1.02^50.
    EXPECT_NEAR(dragged.velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.05f);
}

TEST_F(RigidbodyTest, TorqueTurnsItUnlessRotationIsFrozen) {
    Rigidbody& turning = body("Turning", {0, 0, 0});
    Rigidbody& frozen = body("Frozen", {0, 0, 10});
    frozen.setFreezeRotation(true);
    for (Rigidbody* rb : {&turning, &frozen}) {
        rb->useGravity = false;
        rb->addTorque({0, 5, 0}, ForceMode::Impulse);
    }
    steps(10);
    EXPECT_GT(turning.angularVelocity().y, 1.0f);
    // The dot product with the identity rotation is the cosine of half the angle turned, so a
    // value below 0.99 means a turn of more than about 16 degrees.
    EXPECT_LT(glm::dot(turning.transform().rotation(), glm::quat(1, 0, 0, 0)), 0.99f);
    EXPECT_EQ(frozen.angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(frozen.transform().rotation(), glm::quat(1, 0, 0, 0));
}

// One row of the table: `name` for the test's name and a flag for each position axis that is held.
struct Freeze {
    const char* name;
    bool x, y, z;
};

class ConstraintTest : public RigidbodyTest, public ::testing::WithParamInterface<Freeze> {};

TEST_P(ConstraintTest, FrozenAxesStayPut) {
    const Freeze& f = GetParam();
    floor();
    Rigidbody& rb = body("Slider", {0, 3, 0});
    rb.freezePositionX = f.x;
    rb.freezePositionY = f.y;
    rb.freezePositionZ = f.z;
    // There is no push along y, as gravity supplies the motion there. In the half second
    // simulated, a free body gets to about x 1 and z 1.5 and falls some 1.3 units, so it stays
    // clear of the floor.
    rb.setVelocity({2, 0, 3});
    steps(25);
    const glm::vec3 p = rb.transform().position();
    // Each comparison works both ways: a frozen axis must be exactly where it started, and a free
    // one must have left that place.
    EXPECT_EQ(p.x == 0.0f, f.x) << p.x;
    EXPECT_EQ(p.y == 3.0f, f.y) << p.y;
    EXPECT_EQ(p.z == 0.0f, f.z) << p.z;
    // A held y axis must not gather speed from gravity either, or the body would shoot down once
    // released.
    EXPECT_EQ(rb.velocity().y == 0.0f, f.y);
    EXPECT_LT(p.y, f.y ? 3.1f : 2.5f);
    EXPECT_GT(p.x, f.x ? -0.1f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Axes, ConstraintTest,
                         ::testing::Values(Freeze{"None", false, false, false}, Freeze{"X", true, false, false},
                                           Freeze{"Y", false, true, false}, Freeze{"Z", false, false, true},
                                           Freeze{"XZ", true, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
    Rigidbody& rb = body("Ship", {0, 0, 0});
    rb.useGravity = false;
    rb.setVelocity({1, 0, 0});
    steps(5);
    // The five steps have carried the body to about x 0.1. The teleport puts it back to x 0, and
    // the single step after it adds 1 * 0.02, so position is replaced while velocity lives on.
    rb.transform().setPosition({0, 20, 0});
    steps(1);
    EXPECT_NEAR(rb.transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(rb.transform().position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyIsHeldWhereItStandsAndReleasedFromThere) {
    Rigidbody& rb = body("Tractor", {0, 10, 0});
    steps(25);
    ASSERT_LT(rb.velocity().y, -4.0f);
    rb.isKinematic = true;
    // Checked before the next step: setting the flag alone already clears the falling speed of
    // about 4.9.
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    steps(1);
    const glm::vec3 held = rb.transform().position();
    steps(25);
    EXPECT_EQ(rb.transform().position(), held);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    // Neither call may move a kinematic body, nor be saved up for later: after the release below,
    // the speed must be that of a single step of gravity.
    rb.setVelocity({5, 5, 5});
    rb.addForce({0, 100, 0});
    steps(5);
    EXPECT_EQ(rb.transform().position(), held);

    // While kinematic it follows its transform.
    rb.transform().setPosition({3, 8, 0});
    steps(3);
    EXPECT_EQ(rb.transform().position(), glm::vec3(3, 8, 0));

    // Released, it falls again from there, starting at rest.
    rb.isKinematic = false;
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(rb.transform().position().x, 3.0f, 1e-5f);
    steps(49);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
    // One step and 49 more make the full second, so the fall matches that of a fresh body dropped
    // from y 8.
    EXPECT_NEAR(rb.transform().position().y, 8.0f - 4.9f, 0.15f);
}

TEST_F(RigidbodyTest, VelocitySetOnReleaseCounts) {
    Rigidbody& rb = body("Boat", {0, 0, 0});
    rb.useGravity = false;
    rb.isKinematic = true;
    steps(2);
    // The release comes first, since a velocity given to a kinematic body is ignored. No step runs
    // in between, so the first free step must keep the new velocity.
    rb.isKinematic = false;
    rb.setVelocity({3, 0, 0});
    steps(50);
    EXPECT_NEAR(rb.transform().position().x, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes) {
    floor();
    Rigidbody& pusher = body("Pusher", {-3, 0.5f, 0});
    pusher.isKinematic = true;
    Rigidbody& crate = body("Crate", {0, 0.5f, 0});
    steps(10);
    for (int i = 0; i < 50; ++i) {
        // 0.08 per step is 4 units per second. The pusher's centre travels from -3 to 1 and passes
        // the place where the crate stood, so the crate has to be shoved ahead of it.
        pusher.transform().translate({0.08f, 0, 0}, true);
        engine.runFrame(0.02);
    }
    EXPECT_GT(crate.transform().position().x, 1.0f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsColliderStatic) {
    Rigidbody& rb = body("Crate", {0, 5, 0});
    steps(10);
    // This destroys the component alone; the object and its box stay. `rb` must not be used after
    // the next step, which is why the crate is looked up by name from here on.
    engine.destroy(rb);
    steps(1);  // destruction takes effect at the end of the frame
    const glm::vec3 at = engine.find("Crate")->transform().position();
    steps(20);
    GameObject& crate = *engine.find("Crate");
    EXPECT_EQ(crate.transform().position(), at);
    EXPECT_EQ(world.rigidbodyCount(), 0u);
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(RigidbodyTest, BodyAddedAfterItsCollidersTakesThemIn) {
    floor();
    GameObject& crate = object("Crate", {0, 3, 0});
    box(crate);
    // For two frames the box is in the world without a body. The body added later has to take over
    // that collider, or the crate would not come to rest at half its height.
    frames(2);
    crate.addComponent<Rigidbody>();
    seconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesTheWorld) {
    Rigidbody& rb = body("Crate", {0, 5, 0});
    steps(2);
    rb.gameObject().setActive(false);
    // Both counts drop with the deactivation itself, before another step runs.
    EXPECT_EQ(world.rigidbodyCount(), 0u);
    EXPECT_EQ(world.colliderCount(), 0u);
    const glm::vec3 at = rb.transform().position();
    steps(10);
    EXPECT_EQ(rb.transform().position(), at);
    // Reactivation has to put body and collider back into the world, so that the fall resumes.
    rb.gameObject().setActive(true);
    steps(10);
    EXPECT_LT(rb.transform().position().y, at.y);
}

}  // namespace
}  // namespace tw::testing
