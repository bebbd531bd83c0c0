// The farming machines' driving controls: the shared control keys, the throttle and brake rule
// with its 0.1 thresholds, the reset key, and the slider pedal's ramps.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/ui/slider.hpp"
#include "game/missions/control_setting.hpp"
#include "game/missions/control_setting_keys.hpp"
#include "game/missions/slider_pedal_controller.hpp"
#include "game/missions/vehicle_standard_input.hpp"
#include "kits/carcontroller/car_controller.hpp"
#include "kits/carcontroller/car_mobile_controls.hpp"
#include "kits/carcontroller/car_settings.hpp"
#include "tests/support/physics_fixture.hpp"

namespace {

using tw::GameObject;

// Checks the way from a button, key or pedal to what the vehicle is told to do. Demands travel as
// stored float preferences: the button and keyboard tests read race, move and brake back, while
// the machine tests write them and read the inputs that arrive at the VehicleController. The
// shared fixture makes step() a frame of one physics step and lets a test queue key changes for
// the next frame's input stage. The pedal tests move a slider instead.
class ControlsTest : public tw::testing::PhysicsTest {
protected:
    ControlsTest() {
        // The exchange empties nextInput before the call, so a feed runs in one frame only and may
        // itself queue the next one.
        engine.addInputStage([this] {
            if (auto feed = std::exchange(nextInput, nullptr)) feed();
        });
    }

    // The fallback -99 is a value no button writes, so a key that was not stored fails the
    // comparison instead of passing as a released 0.
    float pref(const char* key) { return engine.prefs().getFloat(key, -99.0f); }
    /// Runs one frame of exactly one physics step.
    void step() { engine.runFrame(engine.time().fixedDeltaTime()); }

    std::function<void()> nextInput;
};

TEST_F(ControlsTest, EachButtonWritesItsKey) {
    auto& buttons = object("Controls", {0, 0, 0}).addComponent<ControlSetting>();
    struct Case {
        const char* operation;
        const char* key;
        float value;
    };
    for (const Case& c : {Case{"Race_D", "race", 1}, Case{"Race_U", "race", 0}, Case{"Reverse_D", "race", -1},
                          Case{"Reverse_U", "race", 0}, Case{"LeftDown", "move", -1}, Case{"LeftUp", "move", 0},
                          Case{"RightDown", "move", 1}, Case{"RightUp", "move", 0}, Case{"HB_D", "brake", 1},
                          Case{"HB_U", "brake", 0}, Case{"cam", "cam", 1}}) {
        engine.prefs().setFloat(c.key, 0.5f);
        buttons.callOperation(c.operation);
        EXPECT_EQ(pref(c.key), c.value) << c.operation;
    }
}

// The operations overwrite the key and keep no count of held buttons: 1, then -1, then 0 when
// accelerate is let go with reverse still down.
TEST_F(ControlsTest, ReleasingEitherOfTwoHeldButtonsStopsTheDemand) {
    auto& buttons = object("Controls", {0, 0, 0}).addComponent<ControlSetting>();
    buttons.Race_D();
    buttons.Reverse_D();  // accelerate still held
    EXPECT_EQ(pref("race"), -1.0f);
    buttons.Race_U();  // reverse still held, yet nothing pushes
    EXPECT_EQ(pref("race"), 0.0f);

    buttons.RightDown();
    buttons.LeftDown();
    EXPECT_EQ(pref("move"), -1.0f);
    buttons.LeftUp();
    EXPECT_EQ(pref("move"), 0.0f);
}

TEST_F(ControlsTest, TheKeyboardPressesAndReleasesTheDrivingButtons) {
    GameObject& o = object("Controls", {0, 0, 0});
    auto& keyboard = o.addComponent<ControlSettingKeys>();
    keyboard.controls = o.addComponent<ControlSetting>();
    // The key changes are made inside the next frame's input stage. The lambda copies just the
    // initializer_list, not the pairs behind it; those live until the keys(...) call ends, so
    // frames(1) has to consume the feed before returning.
    const auto keys = [&](std::initializer_list<std::pair<const char*, bool>> changes) {
        nextInput = [&engine = engine, changes] {
            for (const auto& [key, down] : changes) engine.input().setKey(key, down);
        };
        frames(1);
    };
    keys({{"Up", true}});
    EXPECT_EQ(pref("race"), 1.0f);
    keys({{"W", true}});  // a second key of the same button changes nothing
    keys({{"Up", false}});
    EXPECT_EQ(pref("race"), 1.0f);
    keys({{"W", false}});
    EXPECT_EQ(pref("race"), 0.0f);
    keys({{"Right", true}});
    EXPECT_EQ(pref("move"), 1.0f);
    // Right let go and Left pressed in one frame: the car steers left, not straight.
    keys({{"Right", false}, {"Left", true}});
    // A release writes 0 and a press writes -1 to the same preference, so the release has to come
    // first; the other order would leave 0.
    EXPECT_EQ(pref("move"), -1.0f);
    keys({{"Space", true}});
    EXPECT_EQ(pref("brake"), 1.0f);
    // Hidden with keys down (the player got off): what they held is let go.
    o.setActive(false);
    // No frame runs after setActive, so the releases must happen during the deactivation itself.
    EXPECT_EQ(pref("move"), 0.0f);
    EXPECT_EQ(pref("brake"), 0.0f);
}

class MachineInputTest : public ControlsTest {
protected:
    MachineInputTest() {
        GameObject& machine = object("Machine", {0, 0, 0});
        body = &machine.addComponent<tw::Rigidbody>();
        body->useGravity = false;
        vehicle = &machine.addComponent<VehicleController>();
        input = &machine.addComponent<VehicleStandardInput>();
        frames(1);
    }

    /// One physics step with the machine moving at `speed` and the keys holding `race`.
    void drive(float speed, float race) {
        // Demand and velocity are both set before the step, so they are judged together. The
        // machine is not rotated, so a negative z speed means rolling backwards.
        engine.prefs().setFloat("race", race);
        body->setVelocity({0, 0, speed});
        step();
    }

    tw::Rigidbody* body = nullptr;
    VehicleController* vehicle = nullptr;
    VehicleStandardInput* input = nullptr;
};

TEST_F(MachineInputTest, FindsTheControllerOnItsObject) { EXPECT_EQ(input->target.get(), vehicle); }

TEST_F(MachineInputTest, ThrottleAndBrakeFollowSpeedAndDemand) {
    struct Case {
        float speed, race, throttle, brake;
    };
    // A demand against the motion becomes brake without throttle; a demand with it passes through
    // as throttle. Speed 5 with race -1 gives throttle 0 and brake 1, while speed 0.1 does not
    // exceed the limit, so the throttle is -1. Above the dead zone the demand is not rescaled:
    // 0.15 stays 0.15.
    for (const Case& c : {
             Case{0, 1, 1, 0},          // standing: forward drives forward
             Case{0, -1, -1, 0},        // standing: reverse drives backwards
             Case{5, 1, 1, 0},          // moving forward: forward keeps driving
             Case{5, -1, 0, 1},         // moving forward: reverse brakes
             Case{0.1f, -1, -1, 0},     // 0.1 is not moving forward yet
             Case{0.11f, -1, 0, 1},     //
             Case{-0.5f, 1, 0, 1},      // still rolling backwards: forward brakes first
             Case{-0.1f, 1, 1, 0},      // -0.1 is nearly stopped: forward drives
             Case{-3, -1, -1, 0},       // rolling backwards, reverse held: drives backwards
             Case{0, 0.05f, 0, 0},      // demands up to 0.1 do nothing
             Case{0, 0.1f, 0, 0},       //
             Case{0, -0.1f, 0, 0},      //
             Case{0, 0.15f, 0.15f, 0},  //
             Case{0, 3, 1, 0},          // stored values are clamped
             Case{0, -7, -1, 0},        //
             Case{0, 0, 0, 0},
         }) {
        drive(c.speed, c.race);
        EXPECT_FLOAT_EQ(vehicle->throttleInput, c.throttle) << "speed " << c.speed << " race " << c.race;
        EXPECT_FLOAT_EQ(vehicle->brakeInput, c.brake) << "speed " << c.speed << " race " << c.race;
    }
}

TEST_F(MachineInputTest, WithoutContinuousDriveReverseBrakesUnlessCtrlIsHeld) {
    input->continuousForwardAndReverse = false;
    struct Case {
        float race;
        const char* key;
        float throttle, brake;
    };
    for (const Case& c : {Case{1, "", 1, 0}, Case{-1, "", 0, 1}, Case{-1, "LeftControl", -1, 0},
                          Case{-1, "RightControl", -1, 0}, Case{1, "LeftControl", 0, 0}}) {
        if (*c.key != '\0') engine.input().setKey(c.key, true);
        drive(0, c.race);
        // Key state stays in the engine between cases, so without this LeftControl would still be
        // down in the RightControl case.
        if (*c.key != '\0') engine.input().setKey(c.key, false);
        EXPECT_FLOAT_EQ(vehicle->throttleInput, c.throttle) << c.race << " " << c.key;
        EXPECT_FLOAT_EQ(vehicle->brakeInput, c.brake) << c.race << " " << c.key;
    }
}

TEST_F(MachineInputTest, SteeringAndHandbrakeAreClamped) {
    engine.prefs().setFloat("move", -4);
    engine.prefs().setFloat("brake", 9);
    step();
    EXPECT_FLOAT_EQ(vehicle->steerInput, -1);
    EXPECT_FLOAT_EQ(vehicle->handbrakeInput, 1);
    engine.prefs().setFloat("brake", -1);
    step();
    EXPECT_FLOAT_EQ(vehicle->handbrakeInput, 0);
}

TEST_F(MachineInputTest, ResetKeyResetsInTheNextPhysicsStep) {
    vehicle->transform().setPosition({3, 0, 0});
    nextInput = [this] { engine.input().setKey("Return", true); };
    frames(3);  // the key goes down in the first; the reset waits for a physics step
    EXPECT_NEAR(vehicle->transform().position().y, vehicle->resetHeight, 0.05f);
    const float lifted = vehicle->transform().position().y;
    frames(3);  // once only
    // Return is still down during these frames, so a height that does not rise shows that the
    // reset follows the press, not the holding.
    EXPECT_LE(vehicle->transform().position().y, lifted + 1e-4f);
}

// A whole machine on its wheels, driven through the keys only.
TEST_F(ControlsTest, MachineBacksUpThenBrakesBeforeGoingForward) {
    floor();
    GameObject& chassis = object("Machine", {0, 1, 0});
    box(chassis, {1.8f, 0.8f, 3.6f});
    chassis.addComponent<tw::Rigidbody>().mass = 1200;
    for (glm::vec3 at : {glm::vec3(-0.9f, -0.45f, 1.3f), glm::vec3(0.9f, -0.45f, 1.3f), glm::vec3(-0.9f, -0.45f, -1.3f),
                         glm::vec3(0.9f, -0.45f, -1.3f)}) {
        GameObject& w = scene.createObject("Wheel", &chassis);
        w.transform().setLocalPosition(at);
        w.addComponent<VehicleWheel>().drive = true;
    }
    auto& vehicle = chassis.addComponent<VehicleController>();
    chassis.addComponent<VehicleStandardInput>();
    seconds(1);
    engine.prefs().setFloat("race", -1);
    seconds(2);
    ASSERT_LT(vehicle.speed(), -1.0f);

    engine.prefs().setFloat("race", 1);
    step();
    EXPECT_FLOAT_EQ(vehicle.throttleInput, 0);
    EXPECT_FLOAT_EQ(vehicle.brakeInput, 1);
    // The count starts at 1 for the step just checked. The limit of 500 ends the loop if the
    // machine does not stop, and the throttle check below then fails.
    int braking = 1;
    while (vehicle.brakeInput > 0 && braking < 500) {
        step();
        ++braking;
    }
    EXPECT_GT(braking, 5);
    EXPECT_FLOAT_EQ(vehicle.throttleInput, 1);
    EXPECT_GE(vehicle.speed(), -0.1f);
    seconds(2);
    EXPECT_GT(vehicle.speed(), 1.0f);
}

class PedalTest : public ControlsTest {
protected:
    PedalTest() {
        GameObject& o = object("Pedal", {0, 0, 0});
        slider = &o.addComponent<tw::Slider>();
        slider->minValue = -1;
        slider->maxValue = 1;
        pedal = &o.addComponent<SliderPedalController>();
        pedal->mainSlider = *slider;
        frames(1);
    }

    // Counts the physics steps from 0 to 1: with a 0.02 s step and sensitivity 3 that is 1 / 0.06
    // = 16.67, rounded up to 17. Taking off 1e-6 keeps a quotient a hair above a whole number from
    // costing an extra step.
    int stepsToFull() const {
        return static_cast<int>(std::ceil(1.0 / (engine.time().fixedDeltaTime() * pedal->sensitivity()) - 1e-6));
    }

    tw::Slider* slider = nullptr;
    SliderPedalController* pedal = nullptr;
};

// The slider picks the direction, but its size does not cap the result: at 0.5 the input still
// climbs to 1. Forward uses buttonSensitivity and backward buttonGravity, so one step forward adds
// 0.02 * 3 = 0.06 and two steps back from 0 give -0.2.
TEST_F(PedalTest, RampsAtTheKitRatesAndSnapsToZeroInTheDeadZone) {
    CarSettings::of(engine).buttonSensitivity = 3;
    CarSettings::of(engine).buttonGravity = 5;
    slider->setValue(0.5f);
    step();
    EXPECT_NEAR(pedal->input, 0.02f * 3, 1e-6f);
    const int full = stepsToFull();  // 1 / sensitivity seconds
    EXPECT_EQ(full, 17);
    // One step is already done, so these fifteen bring the total to sixteen and the input to 0.96;
    // the seventeenth would give 1.02 and is capped at 1.
    for (int i = 1; i < full - 1; ++i) step();
    EXPECT_LT(pedal->input, 1.0f);
    step();
    EXPECT_FLOAT_EQ(pedal->input, 1.0f);
    for (int i = 0; i < 20; ++i) step();
    EXPECT_FLOAT_EQ(pedal->input, 1.0f);

    slider->setValue(0.1f);
    step();
    EXPECT_EQ(pedal->input, 0.0f);

    slider->setValue(-0.5f);
    step();
    step();
    EXPECT_NEAR(pedal->input, -2 * 0.02f * 5, 1e-6f);
    slider->setValue(0.2f);  // the edge of the dead zone is inside it
    step();
    EXPECT_EQ(pedal->input, 0.0f);
    slider->setValue(-0.2f);
    step();
    EXPECT_EQ(pedal->input, 0.0f);
}

TEST_F(PedalTest, PressingTakesNoPartInTheValue) {
    tw::pointerDown(pedal->gameObject());
    EXPECT_TRUE(pedal->pressing);
    step();
    EXPECT_EQ(pedal->input, 0.0f);
    tw::pointerUp(pedal->gameObject());
    EXPECT_FALSE(pedal->pressing);
    pedal->OnPress(true);
    EXPECT_TRUE(pedal->pressing);
    // No step follows the slider's move, so getValue() must read the slider itself and not the
    // ramped input.
    slider->setValue(0.75f);
    EXPECT_FLOAT_EQ(pedal->getValue(), 0.75f);
}

TEST_F(PedalTest, DrivesAShipThroughTheKitControlSet) {
    GameObject& hull = object("Ship", {0, 0, 0});
    box(hull, {2, 1, 5});
    hull.addComponent<tw::Rigidbody>();
    auto& ship = hull.addComponent<CarController>();
    object("Controls", {0, 0, 0}).addComponent<CarMobileControls>().pedal = *pedal;
    slider->setValue(0.8f);
    seconds(3);
    EXPECT_GT(ship.speed(), 3.0f);
    slider->setValue(-0.8f);  // pulled back: brake, then astern
    // Going astern takes longer than setting off, since the forward speed has to be braked away
    // first.
    seconds(12);
    EXPECT_LT(ship.speed(), -1.0f);
}

}  // namespace
