// The pointer on the interface as the window feeds it: presses, releases and clicks on the
// topmost pressable object, slider drags, typing into an input field, and fingers that each
// hold a control of their own.
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/window/ui_pointer.hpp"
#include "engine/window/ui_touches.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

/// Counts what reaches a pressable object.
class PressProbe : public Component, public PointerEvents {
    TW_COMPONENT(PressProbe, Component)
public:
    int downs = 0, ups = 0, clicks = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
    void onPointerClick() override { ++clicks; }
};

// Drives one UiPointer over controls placed on a single canvas. The screen matches the reference
// design, so one unit is one pixel and a control at local (x, y) is centred on pixel (640 + x, 360
// + y); the press positions in the tests follow from that. Press, move and release must come in
// that order, as the pointer remembers the pressed object, the drag and the focus between calls.
class UiPointerTest : public UiTest {
protected:
    UiPointerTest() : canvas(make<Canvas>("Canvas")) {}

    /// A 200 x 80 pressable image centred at `at` (reference units from the centre).
    PressProbe& pressable(const std::string& name, glm::vec2 at) {
        GameObject& o = object(name, &canvas.gameObject());
        o.addComponent<RectTransform>().sizeDelta = {200, 80};
        // With the default centred anchors the local position is the offset from the middle of the
        // canvas.
        o.transform().setLocalPosition({at.x, at.y, 0});
        // The image is the graphic that the ray hits; the probe draws nothing and only handles the
        // event.
        o.addComponent<Image>();
        return o.addComponent<PressProbe>();
    }

    Canvas& canvas;
    UiPointer pointer{engine};
};

TEST_F(UiPointerTest, AReleaseOverThePressedObjectClicksIt) {
    auto& play = pressable("Play", {0, 0});
    pointer.press({640, 360}, kScreen);
    EXPECT_EQ(play.downs, 1);
    EXPECT_EQ(pointer.pressed(), &play.gameObject());
    // Moving a little between press and release still clicks, because (650, 365) lies inside the
    // same 200 x 80 box.
    pointer.release({650, 365}, kScreen);
    EXPECT_EQ(play.ups, 1);
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(pointer.pressed(), nullptr);

    // Dragged off before the release: released, not clicked.
    pointer.press({640, 360}, kScreen);
    pointer.move({10, 10}, kScreen);
    pointer.release({10, 10}, kScreen);
    EXPECT_EQ(play.ups, 2);
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(UiPointerTest, TheTopmostObjectTakesThePressAndButtonsClickOnlyWhenInteractable) {
    auto& under = pressable("Under", {0, 0});
    auto& over = pressable("Over", {50, 0});
    // Under covers x 540 to 740 and Over 590 to 790, so 660 lies in both; the later sibling is
    // drawn on top and takes the press.
    pointer.press({660, 360}, kScreen);
    pointer.release({660, 360}, kScreen);
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.downs, 0);

    int clicks = 0;
    GameObject& b = object("Locked", &canvas.gameObject());
    b.addComponent<RectTransform>().sizeDelta = {100, 100};
    b.transform().setLocalPosition({-400, 0, 0});
    b.addComponent<Image>();
    auto& button = b.addComponent<Button>();
    button.onClick.addListener([&] { ++clicks; });
    button.interactable = false;
    // The button is centred on pixel 640 - 400 = 240.
    pointer.press({240, 360}, kScreen);
    pointer.release({240, 360}, kScreen);
    EXPECT_EQ(clicks, 0);
    button.interactable = true;
    pointer.press({240, 360}, kScreen);
    pointer.release({240, 360}, kScreen);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, ASliderFollowsThePointerAlongItsTrack) {
    GameObject& o = object("Volume", &canvas.gameObject());
    o.addComponent<RectTransform>().sizeDelta = {400, 40};  // x 440 .. 840 on the screen
    o.addComponent<Image>();
    auto& slider = o.addComponent<Slider>();
    pointer.press({540, 360}, kScreen);
    // The press alone sets the value: (540 - 440) / 400 = 0.25 of the track.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    pointer.move({1200, 100}, kScreen);  // past the end: clamped
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    pointer.release({1200, 100}, kScreen);
    pointer.move({440, 360}, kScreen);  // no longer dragging
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.interactable = false;
    // A press at the very start of the track would give 0 if the slider accepted it.
    pointer.press({440, 360}, kScreen);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(UiPointerTest, AnInputFieldTakesTypingWhileFocused) {
    GameObject& o = object("Name", &canvas.gameObject());
    o.addComponent<RectTransform>().sizeDelta = {400, 60};
    o.addComponent<Image>();
    auto& field = o.addComponent<InputField>();
    field.onEndEdit.bind(probe(), "TakeText");
    pointer.typeText("ignored");  // nothing focused
    pointer.press({640, 360}, kScreen);
    pointer.release({640, 360}, kScreen);
    // Focus outlives the release, so typing can follow once the pointer is up.
    ASSERT_EQ(pointer.focused(), &field);
    pointer.typeText("Ahab");
    pointer.typeText("!");
    // Removes only the exclamation mark, the last character typed.
    pointer.backspace();
    EXPECT_EQ(field.text(), "Ahab");
    pointer.press({10, 10}, kScreen);  // a press elsewhere ends the edit
    EXPECT_EQ(pointer.focused(), nullptr);
    // The edit ended exactly once, with the text as it stood when focus was lost.
    EXPECT_EQ(probe().received, (std::vector<Value>{std::string("Ahab")}));
    pointer.typeText("more");
    EXPECT_EQ(field.text(), "Ahab");
}

// The window's finger ids can be any numbers; the input side sees small ones, counted from 1. Each
// finger keeps its own pressed object, so lifting one must not release what another holds.
TEST_F(UiPointerTest, EachFingerHoldsItsOwnControlAndIsATouch) {
    auto& left = pressable("Left", {-400, 0});
    auto& right = pressable("Right", {400, 0});
    UiTouches touches(engine);
    touches.began(7001, {240, 360}, kScreen);
    touches.began(7002, {1040, 360}, kScreen);
    EXPECT_EQ(left.downs, 1);
    EXPECT_EQ(right.downs, 1);
    ASSERT_EQ(engine.input().touchCount(), 2);
    EXPECT_EQ(engine.input().getTouch(0).fingerId, 1) << "the mouse is finger 0";
    EXPECT_EQ(engine.input().getTouch(1).fingerId, 2);

    touches.moved(7001, {20, 20}, kScreen);  // slid off before lifting: released, not clicked
    touches.ended(7001, {20, 20}, kScreen);
    EXPECT_EQ(left.ups, 1);
    EXPECT_EQ(left.clicks, 0);
    EXPECT_EQ(right.ups, 0) << "the other finger still holds its control";
    // The id is no longer held after the first lift, so a repeated end must not release the
    // control again.
    touches.ended(7001, {20, 20}, kScreen);  // a finger lifts once
    EXPECT_EQ(left.ups, 1);

    frames(1);
    touches.began(7003, {240, 360}, kScreen);
    EXPECT_EQ(touches.count(), 2u);
    bool reused = false;
    // Searches the whole list because the position of the new touch is not fixed; the number and
    // the phase together identify it.
    for (int i = 0; i < engine.input().touchCount(); ++i) reused = reused || (engine.input().getTouch(i).fingerId == 1 && engine.input().getTouch(i).phase == TouchPhase::Began);
    EXPECT_TRUE(reused) << "the lowest free number goes to the next finger";
    // Lifts the fingers that are still down. The right one never moved from its control, so its
    // release also counts as a click, while the left control gets its second release.
    touches.endAll(kScreen);
    EXPECT_EQ(touches.count(), 0u);
    EXPECT_EQ(left.ups, 2);
    EXPECT_EQ(right.ups, 1);
    EXPECT_EQ(right.clicks, 1) << "lifted where it pressed";
}

}  // namespace
}  // namespace tw::testing
