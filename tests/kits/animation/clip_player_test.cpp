// Rigid-part animation on the engine's Animator: a held pose faded in and out over the
// transition's cross-fade, a swinging part once per clip length, a spinning part, and a figure
// frozen when its Animator is disabled.
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/animation/animator_controller.hpp"
#include "kits/animation/clip_player.hpp"
#include "tests/support/engine_fixture.hpp"

namespace tw::testing {
namespace {

/// A tool arm: raised at rest, lowered while "cutterOn", half a second to swap; and a walk.
std::shared_ptr<AnimatorController> armController() {
    // There is no default-state setting here: the tests find the figure in Raised after the first
    // frame, the state listed first.
    auto c = std::make_shared<AnimatorController>();
    c->name = "ToolArm";
    c->parameters = {{"cutterOn", AnimatorParameterType::Bool, 0}};
    // Transitions name states by their index in this list: 0 Raised, 1 Lowered, 2 Walk. No
    // transition leads to Walk, so a test enters it with Play(). Keep the order, or the from and
    // to numbers below point at other states.
    c->states = {{"Raised", "arm_raised", 1, true, 1}, {"Lowered", "arm_lowered", 1, true, 1}, {"Walk", "walk", 1, true, 1}};
    AnimatorTransition down;
    down.from = 0;
    down.to = 1;
    down.conditions = {{"cutterOn", ConditionTest::IsTrue, 0}};
    down.crossFade = 0.5;
    // The copy carries the 0.5 s cross-fade over, so only the ends and the condition need
    // replacing.
    AnimatorTransition up = down;
    up.from = 1;
    up.to = 0;
    up.conditions = {{"cutterOn", ConditionTest::IsFalse, 0}};
    c->transitions = {down, up};
    return c;
}

// Builds a small figure with an arm and a reel under one Animator. Each PartMotion names the clip
// it belongs to, so the controller's current state decides which motions act on a part. The tests
// change that state by parameter or Play(), let time pass and read the parts' local transforms.
class ClipPlayerTest : public EngineTest {
protected:
    ClipPlayerTest() : scene(engine.createScene("Yard")) {
        GameObject& figure = scene.createObject("Plough");
        // The figure stays inactive while parts, motions and controller are put together, and is
        // switched on only when all of them are in place.
        figure.setActive(false);
        animator = &figure.addComponent<Animator>();
        figure.addComponent<ClipPlayer>();
        arm = &scene.createObject("Arm", &figure);
        arm->transform().setLocalPosition({0, 1, 0});
        auto& lowered = arm->addComponent<PartMotion>();
        lowered.clip = "arm_lowered";
        lowered.rotation = {40, 0, 0};
        // An offset from the part's rest position, not a place: rest (0, 1, 0) plus (0, -0.5, 0)
        // gives the (0, 0.5, 0) expected once the arm is lowered.
        lowered.position = {0, -0.5f, 0};
        auto& walk = arm->addComponent<PartMotion>();
        walk.clip = "walk";
        walk.motion = PartMotion::Motion::Swing;
        walk.rotation = {30, 0, 0};
        reel = &scene.createObject("Reel", &figure);
        auto& spin = reel->addComponent<PartMotion>();
        spin.clip = "walk";
        spin.motion = PartMotion::Motion::Spin;
        spin.rotation = {0, 0, 90};
        animator->setController(armController());
        figure.setActive(true);
        frames(1);
    }
    // glm gives Euler angles in radians. The arm's motions turn it about x alone, so this one
    // angle describes its whole rotation.
    float pitch() const { return glm::degrees(glm::eulerAngles(arm->transform().localRotation()).x); }

    Scene& scene;
    Animator* animator = nullptr;
    GameObject* arm = nullptr;
    GameObject* reel = nullptr;
};

TEST_F(ClipPlayerTest, AHeldPoseFadesInAndOutOverTheCrossFade) {
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f);
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0, 1, 0));
    animator->SetBool("cutterOn", true);
    seconds(0.25);
    // 40 degrees over 0.5 s is 80 degrees per second, so the tolerance of 2 degrees allows for
    // 0.025 s of the fade.
    EXPECT_NEAR(pitch(), 20.0f, 2.0f);  // half-way through the fade
    seconds(0.5);
    EXPECT_NEAR(pitch(), 40.0f, 1e-2f);
    EXPECT_LT(glm::distance(arm->transform().localPosition(), glm::vec3(0, 0.5f, 0)), 1e-4f);
    animator->SetBool("cutterOn", false);
    seconds(0.75);
    EXPECT_NEAR(pitch(), 0.0f, 1e-2f);
    EXPECT_LT(glm::distance(arm->transform().localPosition(), glm::vec3(0, 1, 0)), 1e-4f);
}

TEST_F(ClipPlayerTest, ASwingGoesBackAndForthOncePerClipLengthAndASpinTurnsOn) {
    animator->Play("Walk");
    struct Moment {
        double at;
        float pitch, roll;
    };
    double t = 0;
    // The pitch follows 30 * sin(2 pi t), so the quarters give 30, 0 and -30. The roll grows
    // steadily by 90 degrees per second: 90 * 0.25 = 22.5, then 45 and 67.5.
    for (const Moment m : {Moment{0.25, 30, 22.5f}, Moment{0.5, 0, 45}, Moment{0.75, -30, 67.5f}}) {
        // The table holds times since Play(), while seconds() takes a duration, so each pass
        // advances by the difference.
        seconds(m.at - t);
        t = m.at;
        EXPECT_NEAR(pitch(), m.pitch, 1.5f) << m.at;
        EXPECT_NEAR(glm::degrees(glm::eulerAngles(reel->transform().localRotation()).z), m.roll, 1.5f) << m.at;
    }
}

TEST_F(ClipPlayerTest, ADisabledAnimatorFreezesTheFigureInItsPose) {
    animator->Play("Walk");
    seconds(0.2);
    animator->setEnabled(false);
    const float frozen = pitch();
    EXPECT_GT(frozen, 10.0f);
    seconds(0.5);
    // Compared exactly, because even one more step of the swing would change the angle.
    EXPECT_EQ(pitch(), frozen);
    animator->setEnabled(true);
    seconds(0.15);  // on from where it stopped: 0.35 of the swing
    // 30 * sin(126 degrees) is about 24.3. Had the 0.5 s spent disabled counted, the swing would
    // stand at 0.85 and the pitch near -24.3.
    EXPECT_NEAR(pitch(), 30.0f * std::sin(glm::two_pi<float>() * 0.35f), 1.5f);
}

}  // namespace
}  // namespace tw::testing
