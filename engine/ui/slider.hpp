#pragma once
// A slider: a value between `minValue` and `maxValue` (whole numbers only, if so set). Setting
// a different value invokes onValueChanged with the new value (a float). The optional fill and
// handle rectangles follow the value by their anchors.
//
// Code sets the value with setValue (always). The player's presses and drags arrive as the
// operations "SetValue" and "SetNormalizedValue" (what scripts and front ends call); they are
// ignored while the slider is not interactable or not active and enabled.
#include "engine/scene/component.hpp"
#include "engine/scene/ui_event.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tw {

class Slider : public Component {
    TW_COMPONENT(Slider, Component)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start of the track to the value; optional.
    Ref<RectTransform> fillRect;
    /// Placed at the value; optional.
    Ref<RectTransform> handleRect;
    UiEvent onValueChanged;

    /// The value, within the range (rounded when `wholeNumbers`).
    float value() const { return constrain(value_); }
    /// Sets the value (clamped, rounded); invokes onValueChanged when it changed. NaN is ignored.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n);

    /// The player moves the slider to `v` / to the fraction `n` of its range.
    void dragTo(float v);
    void dragToNormalized(float n);

    static void describe(TypeBuilder<Slider>& t);

protected:
    void awake() override;

private:
    float constrain(float v) const;
    void set(float v, bool notify);
    void updateVisuals();

    float value_ = 0.0f;
};

}  // namespace tw
