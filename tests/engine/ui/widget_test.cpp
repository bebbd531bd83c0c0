// Sliders, toggles and input fields: their values, their events with the new value, and the
// player's input refused while they are not interactable.
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace tw::testing {
namespace {

using WidgetTest = UiTest;

// Exercises sliders, event triggers, toggles and input fields without a window. Values arrive by
// two routes: direct setters, which stand for code, and named operations or pointer calls, which
// stand for the player and are refused when the widget is not interactable. Events are bound to a
// shared probe that records values in order, so its list shows both what was reported and what
// stayed silent.
TEST_F(WidgetTest, SliderKeepsItsValueInRange) {
    auto& slider = make<Slider>("Volume");
    const struct {
        const char* name;
        float min, max;
        bool whole;
        float set, expect;
    } cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f},
        {"below", 0, 1, false, -3, 0},
        {"above", 0, 1, false, 7, 1},
        {"whole numbers round", 0, 10, true, 3.6f, 4},
        {"reversed range clamps too", 10, 0, false, 12, 10},
        {"empty range", 5, 5, false, 1, 5},
    };
    // One slider serves all rows, so the limits and rounding are written before the value that
    // they constrain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expect);
    }
    slider.minValue = 0;
    slider.maxValue = 4;
    slider.wholeNumbers = false;
    // Half of the range 0 to 4 is 2, and reading the normalized value back gives 2 / 4.
    slider.setNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 2);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    // NaN compares false with both limits, so the slider has to reject it and keep the earlier 2.
    slider.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST_F(WidgetTest, SliderPassesTheNewValueToBoundOperations) {
    auto& slider = make<Slider>("Volume");
    slider.onValueChanged.bind(probe(), "TakeFloat");
    slider.setValue(0.5f);
    slider.setValue(0.5f);  // unchanged: no event
    slider.setValueWithoutNotify(0.1f);
    // The silent change left the value at 0.1, so 0.75 is a real change and raises the second
    // event.
    slider.callOperation("SetValue", std::vector<Value>{Value(0.75)});
    ASSERT_EQ(probe().received.size(), 2u);
    // Both expected values are exact in binary, so widening the float to a double loses nothing.
    EXPECT_DOUBLE_EQ(toDouble(probe().received[0]), 0.5);
    EXPECT_DOUBLE_EQ(toDouble(probe().received[1]), 0.75);
}

TEST_F(WidgetTest, SliderIgnoresThePlayerWhileNotInteractable) {
    auto& slider = make<Slider>("Volume");
    slider.interactable = false;
    // Named operations take the player's route, so both calls must leave the starting value of 0
    // alone.
    slider.callOperation("SetValue", std::vector<Value>{Value(0.75)});
    slider.callOperation("SetNormalizedValue", std::vector<Value>{Value(0.5)});
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.setValue(0.3f);  // code still sets it
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);

    slider.interactable = true;
    // An inactive object refuses the player too, even with interactable set back to true.
    slider.gameObject().setActive(false);
    slider.callOperation("SetValue", std::vector<Value>{Value(0.9)});
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
}

TEST_F(WidgetTest, SliderFillAndHandleFollowTheValue) {
    auto& slider = make<Slider>("Volume");
    slider.fillRect = make<RectTransform>("Fill", &slider.gameObject());
    slider.handleRect = make<RectTransform>("Handle", &slider.gameObject());
    slider.setValue(0.3f);
    // The fill stretches from the start of the track to the value, while the handle sits at the
    // value itself.
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.3f);
    slider.direction = Slider::Direction::TopToBottom;
    slider.setValue(0.25f);
    // Running from top to bottom, the fill hangs from the upper edge: a value of 0.25 covers y
    // from 1 - 0.25 = 0.75 up to 1.
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMin.y, 0.75f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.y, 1.0f);
}

TEST_F(WidgetTest, EventTriggerRunsItsPressAndReleaseBindingsAndLetsGoWhenHidden) {
    auto& held = make<EventTrigger>("Accelerate");
    // The binding carries a fixed argument, so the probe receives the word given here and can tell
    // presses from releases.
    held.onPointerDownEvent.bind(probe(), "TakeText", std::string("down"));
    held.onPointerUpEvent.bind(probe(), "TakeText", std::string("up"));
    pointerDown(held.gameObject());
    EXPECT_TRUE(held.pressed());
    pointerUp(held.gameObject());
    EXPECT_FALSE(held.pressed());
    pointerDown(held.gameObject());
    held.gameObject().setActive(false);  // hidden while held: released once, no press left behind
    EXPECT_FALSE(held.pressed());
    held.gameObject().setActive(true);
    // Four entries prove that hiding raised one release and that showing the object again raised
    // nothing more.
    EXPECT_EQ(probe().received, (std::vector<Value>{std::string("down"), std::string("up"), std::string("down"), std::string("up")}));
}

TEST_F(WidgetTest, ToggleFlipsOnTapAndReportsItsState) {
    auto& toggle = make<Toggle>("Sound");
    auto& check = make<Image>("Check", &toggle.gameObject());
    toggle.graphic = check;
    toggle.onValueChanged.bind(probe(), "TakeBool");
    // Starts in the on state without an event, so the first tap turns it off and is the first
    // value recorded.
    toggle.setIsOnWithoutNotify(true);

    pointerTap(toggle.gameObject());
    EXPECT_FALSE(toggle.isOn());
    // The check mark is shown and hidden by enabling its image, which follows the state.
    EXPECT_FALSE(check.enabled());
    pointerTap(toggle.gameObject());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    ASSERT_EQ(probe().received.size(), 2u);
    EXPECT_EQ(probe().received[0], Value(false));
    EXPECT_EQ(probe().received[1], Value(true));

    toggle.interactable = false;
    // Neither a tap nor the operation may change a toggle that is not interactable.
    pointerTap(toggle.gameObject());
    toggle.callOperation("SetIsOn", std::vector<Value>{Value(false)});
    EXPECT_TRUE(toggle.isOn());
    toggle.setIsOn(false);
    EXPECT_FALSE(toggle.isOn());
    // The setter called from code works regardless and still notifies, which makes the third
    // event; the two refused attempts added none.
    EXPECT_EQ(probe().received.size(), 3u);
}

// A limit of 0 means no limit, as the first row keeps all six letters. With a limit of 3 the
// accented letter counts once, so three characters take four bytes. In the last row C3 opens a
// two-byte sequence that the bracket does not continue, and FF never occurs in UTF-8, so both
// bytes go while their neighbours stay.
TEST_F(WidgetTest, InputFieldCleansAndLimitsWhatIsTyped) {
    auto& field = make<InputField>("Name");
    const struct {
        const char* name;
        int limit;
        bool multiLine;
        const char* typed;
        const char* expect;
    } cases[] = {
        {"plain", 0, false, "Sailor", "Sailor"},
        {"limit counts characters, not bytes", 3, false, "h\xC3\xA9llo", "h\xC3\xA9l"},
        {"a single line drops line breaks", 0, false, "a\nb\r\tc", "abc"},
        {"a multi-line field keeps them", 0, true, "a\nb", "a\nb"},
        {"broken UTF-8 is dropped", 0, false, "a\xC3(b\xFF", "a(b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field.characterLimit = c.limit;
        field.multiLine = c.multiLine;
        // SetText replaces the whole content, so nothing from an earlier row leaks into the next.
        field.callOperation("SetText", std::vector<Value>{Value(std::string(c.typed))});
        EXPECT_EQ(field.text(), c.expect);
    }
}

TEST_F(WidgetTest, InputFieldReportsChangesAndTheEndOfTheEdit) {
    auto& field = make<InputField>("Name");
    field.textComponent = make<Text>("Shown", &field.gameObject());
    field.placeholder = make<Text>("Hint", &field.gameObject());
    field.onValueChanged.bind(probe(), "TakeText");
    // Both events feed the same operation of the probe, so the recorded list also fixes their
    // order relative to each other.
    field.onEndEdit.bind(probe(), "TakeText");
    // The hint is visible while the field is empty and gives way once text is typed.
    EXPECT_TRUE(field.placeholder->enabled());

    field.callOperation("Type", std::vector<Value>{Value(std::string("J"))});
    field.callOperation("Type", std::vector<Value>{Value(std::string("\xC3\xB6"))});
    EXPECT_EQ(field.textComponent->text, "J\xC3\xB6");
    EXPECT_FALSE(field.placeholder->enabled());
    field.callOperation("Backspace");  // the two-byte character goes whole
    field.callOperation("EndEdit");
    // In order: the first letter, the second appended, the text after the backspace, and the final
    // text from the end of the edit.
    const std::vector<Value> expect{Value(std::string("J")), Value(std::string("J\xC3\xB6")), Value(std::string("J")), Value(std::string("J"))};
    EXPECT_EQ(probe().received, expect);

    field.interactable = false;
    field.callOperation("SetText", std::vector<Value>{Value(std::string("X"))});
    field.callOperation("EndEdit");
    EXPECT_EQ(field.text(), "J");
    // Still four: the refused text and the refused end of the edit reported nothing.
    EXPECT_EQ(probe().received.size(), 4u);
    field.setText("Code");
    EXPECT_EQ(field.text(), "Code");
}

}  // namespace
}  // namespace tw::testing
