/*
 * Holds a number, constrains it to a configurable range and shows it through the anchors of the
 * fill and handle. Setters end in set, which constrains, moves the visuals and only then notifies;
 * the drag operations first check that the slider accepts input. Reading constrains again, since
 * the public range fields can change after the value was stored.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace tw {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction, {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::dragTo)
        .op("SetNormalizedValue", &Slider::dragToNormalized);
}

void Slider::awake() {
    value_ = constrain(value_);
    updateVisuals();
}

float Slider::constrain(float v) const {
    // The range may be given either way round; clamping to a reversed range would be undefined.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would pass NaN through, so NaN becomes the lower bound.
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A reversed range works: from 10 to 0, the value 7 gives
    // (7 - 10) / (0 - 10) = 0.3.
    if (minValue == maxValue || std::isnan(minValue) || std::isnan(maxValue)) return 0.0f;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) {
    if (std::isnan(n)) return;
    setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    // Compares with what readers saw, not with the raw field: if 8 is stored and maxValue drops to
    // 5, setting 5 does not notify.
    const float before = value();
    value_ = constrain(v);
    updateVisuals();
    if (notify && value_ != before) onValueChanged.invoke(Value(static_cast<double>(value_)));
}

void Slider::dragTo(float v) {
    if (interactable && isActiveAndEnabled()) setValue(v);
}

void Slider::dragToNormalized(float n) {
    if (interactable && isActiveAndEnabled()) setNormalizedValue(n);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // At n = 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7. Only the sliding
        // axis is written, so the other keeps its own layout.
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - n : n;
}

}  // namespace tw
