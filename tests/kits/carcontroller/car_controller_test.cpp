// The car-controller kit's boat on the water: thrust, rudder, brake and reverse under the
// on-screen controls and the keyboard, the engine's start, the camera's mode counter and the
// dashboard.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/text.hpp"
#include "kits/carcontroller/car_camera.hpp"
#include "kits/carcontroller/car_controller.hpp"
#include "kits/carcontroller/car_dashboard.hpp"
#include "kits/carcontroller/car_mobile_controls.hpp"
#include "kits/carcontroller/car_settings.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

// Puts a boat and a set of on-screen buttons into a physics scene. Tests hold or release a
// control, let simulated time pass, then read the signed speed, the heading and the position. A
// control stays held until it is released, so each test has to let go of what the next stage
// should not feel.
class BoatTest : public tw::testing::PhysicsTest {
protected:
    BoatTest() {
        GameObject& hull = object("Boat", {0, 0, 0});
        // The hull is longest along z, the direction the boat faces at the start, so moving ahead
        // raises position().z.
        box(hull, {2, 1, 5});
        hull.addComponent<tw::Rigidbody>().mass = 800;
        boat = &hull.addComponent<CarController>();
        GameObject& canvas = object("Controls", {0, 0, 0});
        controls = &canvas.addComponent<CarMobileControls>();
        controls->gasButton = button(canvas, "Gas");
        controls->brakeButton = button(canvas, "Brake");
        controls->leftButton = button(canvas, "Left");
        controls->rightButton = button(canvas, "Right");
    }

    // The name matters: press() and release() find the button again by it among the canvas's
    // children.
    CarControlButton& button(GameObject& canvas, const std::string& name) {
        return scene.createObject(name, &canvas).addComponent<CarControlButton>();
    }
    // The child found is dereferenced without a check, so the name must be one of the four given
    // in the constructor.
    void press(const std::string& name) { tw::pointerDown(*canvasChild(name)); }
    void release(const std::string& name) { tw::pointerUp(*canvasChild(name)); }
    GameObject* canvasChild(const std::string& name) { return controls->gameObject().findChild(name); }

    glm::vec3 position() const { return boat->transform().position(); }
    float heading() const {
        // Facing +z gives 0 and facing +x gives pi/2. The 0.5 the rudder test asks for is about 29
        // degrees.
        const glm::vec3 f = boat->transform().forward();
        return std::atan2(f.x, f.z);  // radians, positive to the right of +z
    }

    CarController* boat = nullptr;
    CarMobileControls* controls = nullptr;
};

TEST_F(BoatTest, ThrottleAcceleratesTowardTopSpeedAndNoFurther) {
    press("Gas");
    seconds(2);
    const float early = boat->speed();
    EXPECT_GT(early, 3.0f);
    seconds(20);
    EXPECT_GT(boat->speed(), early);
    EXPECT_LE(boat->speed(), boat->maxSpeed);
    // Together with the line above this brackets the speed after 22 s between 80 and 100 percent
    // of maxSpeed, so the test holds when the boat is tuned differently.
    EXPECT_GT(boat->speed(), boat->maxSpeed * 0.8f);
    // Straight ahead, level and afloat.
    EXPECT_GT(position().z, 100.0f);
    EXPECT_NEAR(position().x, 0.0f, 0.01f);
    EXPECT_NEAR(position().y, 0.0f, 0.05f);

    release("Gas");
    // Read before another frame runs, so it is still the speed under full throttle.
    const float cruising = boat->speed();
    seconds(5);
    EXPECT_LT(boat->speed(), cruising * 0.7f);  // water drag
}

TEST_F(BoatTest, RudderTurnsWhileMovingAndTheOtherWayBackwards) {
    press("Right");
    seconds(1);
    EXPECT_NEAR(heading(), 0.0f, 1e-3f);  // no way on: the rudder does nothing
    press("Gas");
    seconds(3);
    EXPECT_GT(heading(), 0.5f);
    EXPECT_GT(position().x, 1.0f);
    release("Gas");
    release("Right");

    // Stopped, then backwards with the rudder to the right: the bow swings left.
    press("Brake");
    // Time enough to lose the way gained in 3 s of throttle and then gather speed astern. The
    // check is an ASSERT because the rudder part below means nothing unless the boat is going
    // backwards.
    seconds(12);
    ASSERT_LT(boat->speed(), -1.0f);
    // The first turn left the bow at an angle that depends on the handling, so the second turn is
    // measured from here and not from 0.
    const float before = heading();
    press("Right");
    seconds(2);
    EXPECT_LT(heading(), before - 0.2f);
}

TEST_F(BoatTest, BrakeStopsFirstAndThenReverses) {
    press("Gas");
    seconds(6);
    release("Gas");
    // Enough way that half a second of braking cannot use it up; otherwise the checks for still
    // moving ahead would fail.
    ASSERT_GT(boat->speed(), 6.0f);
    press("Brake");
    seconds(0.5);
    EXPECT_GT(boat->speed(), 1.0f);  // still braking the way off
    // Holding the brake does not change the direction by itself: it stays 1 while the boat still
    // runs ahead and is -1 once it goes astern.
    EXPECT_EQ(boat->direction(), 1);
    seconds(12);
    EXPECT_LT(boat->speed(), -1.0f);
    // Speed is negative astern, so the reverse limit is a lower bound.
    EXPECT_GE(boat->speed(), -boat->maxReverseSpeed);
    EXPECT_EQ(boat->direction(), -1);
}

TEST_F(BoatTest, KeyboardDrivesWithTheKeyboardControllerType) {
    CarSettings::of(engine).controllerType = CarSettings::ControllerType::Keyboard;
    press("Gas");  // the on-screen set is ignored
    seconds(1);
    EXPECT_NEAR(boat->speed(), 0.0f, 1e-3f);
    release("Gas");
    // A key set to true stays down over the following frames until it is set to false.
    engine.input().setKey("W", true);
    engine.input().setKey("A", true);
    seconds(3);
    EXPECT_GT(boat->speed(), 3.0f);
    EXPECT_LT(heading(), -0.3f);  // left
    engine.input().setKey("W", false);
    engine.input().setKey("A", false);
    engine.input().setKey("Down", true);
    seconds(1);
    // Checks the input and not the speed, since after 3 s of throttle the boat may still be moving
    // ahead at this point.
    EXPECT_GT(boat->brakeInput, 0.9f);
}

TEST_F(BoatTest, EngineStartsOnTheStartEngineMessage) {
    // Twenty units to the side of the fixture's boat, while both hulls are 2 wide, so the two
    // never touch.
    GameObject& hull = object("Launch", {20, 0, 0});
    // Inactive until runEngineAtAwake is cleared, so that the component wakes with the engine off.
    hull.setActive(false);
    box(hull, {2, 1, 4});
    hull.addComponent<tw::Rigidbody>();
    auto& stopped = hull.addComponent<CarController>();
    stopped.runEngineAtAwake = false;
    hull.setActive(true);
    // Both boats listen to the same Gas button, so the fixture's boat is taken out of control to
    // show that the throttle moves only the other one.
    boat->canControl = false;
    frames(1);
    ASSERT_FALSE(stopped.engineRunning);
    press("Gas");
    seconds(1);
    EXPECT_NEAR(stopped.speed(), 0.0f, 1e-3f);  // full throttle, no engine

    hull.sendMessage("StartEngine");
    // No frame runs between the message and this check: the engine must be running as soon as
    // sendMessage() returns.
    EXPECT_TRUE(stopped.engineRunning);
    seconds(1);
    EXPECT_GT(stopped.speed(), 1.0f);
    EXPECT_NEAR(boat->speed(), 0.0f, 1e-3f);  // not under control: its inputs stay at 0
}

TEST_F(BoatTest, FallsBackToTheWaterAndFloats) {
    boat->transform().setPosition({0, 3, 0});
    seconds(0.5);
    EXPECT_LT(position().y, 3.0f);
    seconds(6);
    // The waterline is at y = 0, and 6.5 s after the drop from 3 the bobbing must have died down
    // to within 0.05.
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
}

// Needs no scene: ChangeCamera() works on the component's own fields.
TEST(CarCameraTest, SwitchStepsTheModeCounterAndWraps) {
    struct Case {
        int counter;
        CarCamera::CameraMode mode;
    };
    // The counter is stepped first and then chooses the mode: from 0 to FPS, from 2 to FIXED, and
    // from 3 round to TPS. Values far outside the range, such as 10 and -7, end at TPS as well.
    for (const Case& c : {Case{0, CarCamera::CameraMode::FPS}, Case{2, CarCamera::CameraMode::FIXED},
                          Case{3, CarCamera::CameraMode::TPS}, Case{10, CarCamera::CameraMode::TPS},
                          Case{-7, CarCamera::CameraMode::TPS}}) {
        CarCamera camera;
        // No case expects TOP, so a switch that left the mode alone would fail every one of them.
        camera.cameraMode = CarCamera::CameraMode::TOP;
        camera.cameraSwitchCount = c.counter;
        camera.ChangeCamera();
        EXPECT_EQ(camera.cameraMode, c.mode) << "counter " << c.counter;
        // The counter is brought back to the number of the chosen mode, so an out-of-range value
        // does not outlive one switch.
        EXPECT_EQ(camera.cameraSwitchCount, static_cast<int>(c.mode)) << "counter " << c.counter;
    }
}

TEST_F(BoatTest, CameraFollowsBehindAndDashboardShowsTheSpeed) {
    auto& camera = object("Camera", {0, 10, -30}).addComponent<CarCamera>();
    camera.SetTarget(*boat);
    GameObject& panel = object("Dashboard", {0, 0, 0});
    auto& dashboard = panel.addComponent<CarDashboard>();
    auto& label = scene.createObject("Speed", &panel).addComponent<tw::Text>();
    dashboard.speedText = label;
    dashboard.SetVehicle(*boat);
    // The boat lies still meanwhile, which lets the camera close in from its starting place to its
    // following position.
    seconds(4);
    // Points from the camera to the boat. The boat faces +z, so z is the distance behind it, and y
    // is negative because the camera is above.
    const glm::vec3 behind = position() - camera.transform().position();
    EXPECT_NEAR(behind.z, camera.distance, 0.05f);
    EXPECT_NEAR(-behind.y, camera.height, 0.05f);
    // Looking at the boat, a little above its origin.
    const glm::vec3 look = behind + glm::vec3(0, camera.lookHeight, 0);
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(glm::dot(camera.transform().forward(), glm::normalize(look)), 0.999f);
    EXPECT_EQ(label.text, "0");

    press("Gas");
    seconds(3);
    EXPECT_EQ(dashboard.gear, "D");
    EXPECT_EQ(label.text, std::to_string(static_cast<int>(std::lround(boat->speedKmh()))));
    // Without this the line above would also pass with a boat that never moved, both sides being
    // 0.
    EXPECT_NE(label.text, "0");
}

}  // namespace
