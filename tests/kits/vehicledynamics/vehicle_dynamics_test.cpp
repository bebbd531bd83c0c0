// The vehicle-dynamics kit's machine on its raycast wheels: it rests on its suspension, drives
// both ways with a signed speed, steers, brakes, resets, writes the drive input to "rot", and
// survives its body being taken out of the world and put back.
#include <cmath>

#include <glm/geometric.hpp>

#include "kits/vehicledynamics/vehicle_controller.hpp"
#include "kits/vehicledynamics/vehicle_follow_camera.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

class MachineTest : public tw::testing::PhysicsTest {
protected:
    MachineTest() {
        GameObject& ground = object("Ground", {0, -0.5f, 0});
        box(ground, {400, 1, 400});
        GameObject& chassis = object("Tractor", {0, 1.0f, 0});
        box(chassis, {1.8f, 0.8f, 3.6f});
        body = &chassis.addComponent<tw::Rigidbody>();
        body->mass = 1200;
        // Front wheels steer; rear wheels drive and hold the handbrake. Listed front first, so
        // a rear wheel's forces are worked out last.
        wheel(chassis, "FrontLeft", {-0.9f, -0.45f, 1.3f}).steer = true;
        wheel(chassis, "FrontRight", {0.9f, -0.45f, 1.3f}).steer = true;
        for (const char* name : {"RearLeft", "RearRight"}) {
            VehicleWheel& w = wheel(chassis, name, {name[4] == 'L' ? -0.9f : 0.9f, -0.45f, -1.3f});
            w.drive = w.handbrake = true;
        }
        machine = &chassis.addComponent<VehicleController>();
    }

    VehicleWheel& wheel(GameObject& chassis, const char* name, glm::vec3 at) {
        GameObject& o = scene.createObject(name, &chassis);
        o.transform().setLocalPosition(at);
        return o.addComponent<VehicleWheel>();
    }
    glm::vec3 position() const { return machine->transform().position(); }
    VehicleWheel& rear() const { return *machine->gameObject().findChild("RearLeft")->getComponent<VehicleWheel>(); }

    tw::Rigidbody* body = nullptr;
    VehicleController* machine = nullptr;
};

TEST_F(MachineTest, RestsOnItsWheels) {
    seconds(3);
    for (const auto& child : machine->gameObject().children())
        EXPECT_TRUE(child->getComponent<VehicleWheel>()->grounded) << child->name();
    // Wheel radius 0.4 below hubs 0.45 under the centre, the suspension a little compressed: the
    // belly (0.4 under the centre) stays clear of the floor.
    const glm::vec3 settled = position();
    EXPECT_GT(settled.y, 0.5f);
    EXPECT_LT(settled.y, 1.2f);
    seconds(1);
    EXPECT_NEAR(glm::distance(position(), settled), 0.0f, 0.005f);
    EXPECT_NEAR(machine->speed(), 0.0f, 0.01f);
    EXPECT_GT(machine->transform().up().y, 0.999f);
}

TEST_F(MachineTest, DrivesForwardAndBackwardWithASignedSpeed) {
    seconds(1);
    machine->throttleInput = 1;
    seconds(1.5);  // below the top speed
    EXPECT_GT(machine->speed(), 3.0f);
    EXPECT_GT(position().z, 3.0f);
    EXPECT_NEAR(position().x, 0.0f, 0.1f);
    EXPECT_GT(rear().rpm, 0.0f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("rot"), 1.0f);

    machine->throttleInput = 0;
    machine->brakeInput = 1;
    seconds(2);
    EXPECT_NEAR(machine->speed(), 0.0f, 0.1f);
    machine->brakeInput = 0;
    machine->throttleInput = -0.5f;
    seconds(1);
    EXPECT_LT(machine->speed(), -1.0f);
    EXPECT_LT(rear().rpm, 0.0f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("rot"), -0.5f);
    // At the top speed backwards the drive stops pushing.
    machine->throttleInput = -1;
    seconds(3);
    EXPECT_NEAR(machine->speed(), -machine->maxSpeedReverse, 0.3f);
}

TEST_F(MachineTest, SteersRightWithAPositiveSteerInput) {
    seconds(1);
    machine->throttleInput = 0.6f;
    machine->steerInput = 1;
    seconds(3);
    EXPECT_GT(position().x, 0.5f);
    EXPECT_GT(machine->transform().forward().x, 0.2f);
}

TEST_F(MachineTest, DriveInputKeyHoldsTheLastComputedWheel) {
    // The last wheel does not drive: its drive input, 0, is what "rot" keeps.
    machine->wheels = {rear(), *machine->gameObject().findChild("FrontLeft")->getComponent<VehicleWheel>()};
    machine->setEnabled(false);
    machine->setEnabled(true);
    machine->throttleInput = 1;
    seconds(1);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("rot"), 0.0f);
}

TEST_F(MachineTest, ResetStandsItUprightAndLifted) {
    seconds(1);
    machine->transform().setRotation(glm::angleAxis(glm::radians(100.0f), glm::vec3(0, 0, 1)) *
                                     glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 at = position();
    machine->ResetVehicle();
    EXPECT_NEAR(position().y, at.y + machine->resetHeight, 1e-4f);
    EXPECT_GT(machine->transform().up().y, 0.9999f);
    frames(1);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.2f);
}

TEST_F(MachineTest, KeepsDrivingAfterItsBodyLeavesAndRejoinsTheWorld) {
    seconds(1);
    body->setEnabled(false);  // the Bullet body is freed
    machine->throttleInput = 1;
    seconds(0.5);
    EXPECT_FALSE(machine->vehicle()->attached());
    body->setEnabled(true);  // a new one is made
    seconds(2);
    EXPECT_TRUE(machine->vehicle()->attached());
    EXPECT_GT(machine->speed(), 2.0f);

    body->isKinematic = true;  // held: the wheels push nothing
    seconds(0.5);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    machine->setEnabled(false);
    EXPECT_EQ(machine->vehicle(), nullptr);
}

TEST_F(MachineTest, FollowCameraFollowsOnlyWhileEnabled) {
    auto& camera = object("TruckCamera", {0, 5, -20}).addComponent<VehicleFollowCamera>();
    camera.target = machine->gameObject();
    seconds(3);
    const glm::vec3 offset = camera.transform().position() - position();
    EXPECT_NEAR(offset.z, -camera.distance, 0.5f);
    EXPECT_NEAR(offset.y, camera.height, 0.5f);

    camera.setEnabled(false);
    const glm::vec3 parked = camera.transform().position();
    machine->throttleInput = 1;
    seconds(2);
    EXPECT_EQ(camera.transform().position(), parked);
}

}  // namespace
