// The on-screen joystick: a finger that goes down on the pad drags the knob and gives the axes,
// within the unit circle and outside the dead zone, until it lifts wherever it is; otherwise the
// keyboard's, controller's or script's axes of the same names come through.
#include <glm/geometric.hpp>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "kits/joystick/virtual_joystick.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

class JoystickTest : public UiTest {
protected:
    JoystickTest() {
        GameObject& canvas = object("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& p = object("Pad", &canvas);
        auto& rect = p.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = {200, 200};
        rect.setAnchoredPosition({200, 200});  // centred at (200, 200) on the 1280 x 720 screen
        pad = &p.addComponent<VirtualJoystick>();
        GameObject& k = object("Knob", &p);
        pad->knob = k.addComponent<RectTransform>();
        // Touches arrive in the input phase, as the front ends feed them.
        engine.addInputStage([this] {
            for (const auto& t : pending) engine.input().setTouch(t.id, t.at, t.phase);
            pending.clear();
        });
        frames(1);
    }
    /// Finger `id` at `at` in `phase`, fed in the next frame.
    void finger(int id, glm::vec2 at, TouchPhase phase) {
        pending.push_back({id, at, phase});
        frames(1);
    }
    glm::vec2 value() const { return pad->value(); }

    struct Feed {
        int id;
        glm::vec2 at;
        TouchPhase phase;
    };
    std::vector<Feed> pending;
    VirtualJoystick* pad = nullptr;
};

TEST_F(JoystickTest, AFingerOnThePadGivesItsOffsetOverTheRadius) {
    finger(0, {200, 200}, TouchPhase::Began);
    EXPECT_TRUE(pad->held());
    EXPECT_EQ(value(), glm::vec2(0.0f));
    finger(0, {250, 200}, TouchPhase::Moved);
    EXPECT_NEAR(value().x, 0.5f, 1e-5f);
    EXPECT_NEAR(value().y, 0.0f, 1e-5f);
    EXPECT_NEAR(joystickAxis(engine, "Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(pad->knob->anchoredPosition().x, 0.5f * 100 * pad->knobTravel, 1e-3f);

    // Far beyond the rim, still held: full deflection along the way to the finger.
    finger(0, {200, 600}, TouchPhase::Moved);
    EXPECT_NEAR(value().y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(value()), 1.0f, 1e-5f);
    finger(0, {500, 500}, TouchPhase::Moved);
    EXPECT_NEAR(glm::length(value()), 1.0f, 1e-5f);
    EXPECT_NEAR(value().x, value().y, 1e-5f);

    finger(0, {205, 200}, TouchPhase::Moved);  // inside the dead zone
    EXPECT_EQ(value(), glm::vec2(0.0f));

    finger(0, {260, 200}, TouchPhase::Ended);
    frames(1);
    EXPECT_FALSE(pad->held());
    EXPECT_EQ(value(), glm::vec2(0.0f));
    EXPECT_EQ(pad->knob->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, AFingerThatWentDownElsewhereDoesNotTakeThePad) {
    finger(1, {900, 300}, TouchPhase::Began);  // the accelerate button, say
    finger(1, {220, 200}, TouchPhase::Moved);  // sliding over the pad
    EXPECT_FALSE(pad->held());
    finger(2, {150, 200}, TouchPhase::Began);  // the other thumb on the pad
    EXPECT_TRUE(pad->held());
    EXPECT_NEAR(value().x, -0.5f, 1e-5f);
    finger(1, {900, 300}, TouchPhase::Ended);  // the first finger lifting changes nothing
    EXPECT_TRUE(pad->held());
    EXPECT_NEAR(value().x, -0.5f, 1e-5f);
}

TEST_F(JoystickTest, UnheldThePadGivesTheInputAxesAndShowsThem) {
    engine.input().setAxis("Vertical", 1.0f);  // the up arrow, a stick or a script
    frames(1);
    EXPECT_FALSE(pad->held());
    EXPECT_EQ(value(), glm::vec2(0, 1));
    EXPECT_EQ(joystickAxis(engine, "Vertical"), 1.0f);
    EXPECT_GT(pad->knob->anchoredPosition().y, 0.0f);

    finger(0, {200, 150}, TouchPhase::Began);  // a finger holds it: the finger decides
    EXPECT_NEAR(joystickAxis(engine, "Vertical"), -0.5f, 1e-5f);
    EXPECT_EQ(*pad->axis("Vertical"), value().y);
    EXPECT_FALSE(pad->axis("Jump").has_value());
}

TEST_F(JoystickTest, AHiddenPadLetsGo) {
    finger(0, {250, 250}, TouchPhase::Began);
    ASSERT_TRUE(pad->held());
    pad->gameObject().setActive(false);
    EXPECT_FALSE(pad->held());
    EXPECT_EQ(value(), glm::vec2(0.0f));
    EXPECT_EQ(joystickAxis(engine, "Horizontal"), 0.0f);
}

}  // namespace
}  // namespace tw::testing
