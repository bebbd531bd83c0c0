// Driving a level with the on-screen controls of the real gameplay scene, as a touch or mouse
// player does: the car kit's control set on the controls canvas (accelerate, brake and reverse,
// left, right, handbrake and the pedal), pressed by a script, by the mouse and by two fingers
// at once, and hidden with the canvas.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ui/rect_transform.hpp"
#include "engine/window/ui_pointer.hpp"
#include "engine/window/ui_touches.hpp"
#include "kits/carcontroller/car_control_button.hpp"
#include "kits/carcontroller/car_controller.hpp"
#include "tests/support/level_run_fixture.hpp"

namespace tw::testing {
namespace {

const std::string kControls = "/Hud/ControlsCanvas/Controls";
const std::string kGas = kControls + "/Up";
const std::string kBrake = kControls + "/Down";
const std::string kLeft = kControls + "/Joystick/Left";
const std::string kRight = kControls + "/Joystick/Right";
const std::string kHandbrake = kControls + "/Handbrake";
const std::string kPedal = kControls + "/MobileJoystick/Pedal";
constexpr glm::vec2 kScreen{1280, 720};

class OnScreenControlsWalk : public LevelRun {
protected:
    CarController& ship() { return require(at(kShip).getComponent<CarController>(), "CarController"); }
    /// The ship's heading on the water, degrees clockwise from +z.
    float heading() {
        const glm::vec3 f = at(kShip).transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    /// The middle of the control at `path` on the screen, in pixels.
    glm::vec2 middleOf(const std::string& path) { return require(at(path).getComponent<RectTransform>(), "RectTransform").screenRect(kScreen).center(); }
    CarControlButton& button(const std::string& path) { return require(at(path).getComponent<CarControlButton>(), path); }
};

TEST_F(OnScreenControlsWalk, ScriptedPressesDriveAndSteer) {
    open(1, kCloseObjective + "wait 0.5\npress " + kGas + "\nwait 3\npress " + kLeft + "\nwait 1\nrelease " + kLeft + "\npress " + kRight +
                "\nwait 1\nrelease " + kRight + "\nrelease " + kGas + "\nwait 0.5\n");
    const double start = 0.5;  // game time stands nearly still under the objective dialog
    playTo(start + 3.0);
    EXPECT_TRUE(shownNow(kControls));
    EXPECT_GT(ship().speed(), 3.0f) << "the gas button drives";
    EXPECT_NEAR(heading(), 0.0f, 2.0f);
    playTo(start + 4.0);
    const float port = heading();
    EXPECT_LT(port, -5.0f) << "the left button turns to port";
    playTo(start + 5.0);
    EXPECT_GT(heading(), port + 5.0f) << "the right button turns to starboard";
    playTo(start + 5.1);
    EXPECT_LT(button(kGas).input, 1.0f) << "a released button falls back";
    ASSERT_TRUE(playScript(2.0));
    EXPECT_EQ(button(kGas).input, 0.0f);
    finish();
}

TEST_F(OnScreenControlsWalk, ScriptedBrakeStopsTheShipAndDrivesItAstern) {
    open(1, kCloseObjective + "wait 0.5\npress " + kGas + "\nwait 2\nrelease " + kGas + "\npress " + kBrake + "\nwait 6\nrelease " + kBrake +
                "\nwait 0.5\n");
    playTo(0.5 + 2.0);
    const float ahead = ship().speed();
    EXPECT_GT(ahead, 2.0f);
    playTo(0.5 + 2.8);
    EXPECT_LT(ship().speed(), ahead * 0.5f) << "the brake slows the ship";
    playTo(0.5 + 7.9);
    EXPECT_LT(ship().speed(), -0.5f) << "held on, the brake drives astern";
    ASSERT_TRUE(playScript(2.0));
    EXPECT_EQ(button(kBrake).input, 0.0f);
    finish();
}

TEST_F(OnScreenControlsWalk, HandbrakeAndPedalReachTheShip) {
    open(1, kCloseObjective + "wait 0.5\ncall " + kPedal + ":Slider SetValue 1\nwait 3\ncall " + kPedal + ":Slider SetValue 0\npress " +
                kHandbrake + "\nwait 1\n");
    playTo(0.5 + 2.9);
    EXPECT_GT(ship().throttleInput, 0.9f) << "the pedal pushed up is the throttle";
    EXPECT_GT(ship().speed(), 3.0f);
    const float before = ship().speed();
    ASSERT_TRUE(playScript(3.0));
    EXPECT_GT(ship().handbrakeInput, 0.9f);
    EXPECT_LT(ship().speed(), before * 0.5f) << "the handbrake holds the ship back";
    finish();
}

TEST_F(OnScreenControlsWalk, TheMouseAndTwoFingersPressTheControls) {
    open(1, kCloseObjective + "wait 10\n");
    playTo(0.5);
    // The mouse: one control at a time.
    UiPointer mouse(engine());
    mouse.press(middleOf(kGas), kScreen);
    play(2.0);
    EXPECT_TRUE(button(kGas).pressing);
    EXPECT_GT(ship().speed(), 2.0f);
    mouse.release(middleOf(kGas), kScreen);
    play(0.5);
    EXPECT_FALSE(button(kGas).pressing);

    // Two thumbs: throttle and steering together.
    UiTouches fingers(engine());
    const float start = heading();
    fingers.began(101, middleOf(kGas), kScreen);
    fingers.began(102, middleOf(kRight), kScreen);
    play(2.0);
    EXPECT_EQ(fingers.count(), 2u);
    EXPECT_TRUE(button(kGas).pressing && button(kRight).pressing);
    EXPECT_GT(heading(), start + 5.0f) << "turning to starboard under way";
    fingers.ended(102, middleOf(kRight), kScreen);
    EXPECT_FALSE(button(kRight).pressing);
    EXPECT_TRUE(button(kGas).pressing) << "the other thumb still holds the gas";
    fingers.endAll(kScreen);
    EXPECT_FALSE(button(kGas).pressing);
    finish();
}

TEST_F(OnScreenControlsWalk, TheControlsGoAndComeBackWithTheControlsCanvas) {
    // Paused once the level intro has released the pause button.
    open(1, kCloseObjective + "wait 5\npress " + kGas + "\nwait 1\nclick /Hud/ControlsCanvas/Pause\nwait 1\nclick /Hud/PauseDialog/Resume\nwait 2\n");
    frame();
    EXPECT_FALSE(shownNow(kControls)) << "hidden under the objective dialog";
    play(5.8);  // frames of the virtual clock: game time stands still while paused
    EXPECT_TRUE(button(kGas).pressing);
    play(0.7);
    EXPECT_FALSE(shownNow(kControls)) << "hidden while paused";
    EXPECT_FALSE(button(kGas).pressing) << "a hidden button lets go";
    ASSERT_TRUE(playScript(5.0));
    EXPECT_TRUE(shownNow(kControls));
    EXPECT_EQ(button(kGas).input, 0.0f) << "nothing held after the pause";
    finish();
}

}  // namespace
}  // namespace tw::testing
