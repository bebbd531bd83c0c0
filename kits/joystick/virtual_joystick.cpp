/*
 * Turns touches on a pad into a two-axis value and moves the knob to match. Each update() finds or
 * follows the one finger kept in finger_, sets value_ from its drag or from the engine's input
 * axes, then places the knob. axis() and joystickAxis() read the value_ left by the last update().
 */
#include "kits/joystick/virtual_joystick.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/loop/engine.hpp"
#include "engine/platform/device.hpp"

void VirtualJoystick::describe(tw::TypeBuilder<VirtualJoystick>& t) {
    t.field("horizontalAxis", &VirtualJoystick::horizontalAxis)
        .field("verticalAxis", &VirtualJoystick::verticalAxis)
        .field("knob", &VirtualJoystick::knob)
        .field("deadZone", &VirtualJoystick::deadZone)
        .field("knobTravel", &VirtualJoystick::knobTravel);
}

std::optional<float> VirtualJoystick::axis(std::string_view name) const {
    if (name == horizontalAxis) return value_.x;
    if (name == verticalAxis) return value_.y;
    return std::nullopt;
}

glm::vec2 VirtualJoystick::dragValue(glm::vec2 point, const tw::UiRect& pad) const {
    // The shorter side sets the radius, and the floor of 1 avoids division by zero on an empty
    // pad. On a 200 by 100 pad the radius is 50, so a point 25 right of centre gives 0.5 and one
    // 100 right gives 2, cut to 1.
    const float radius = std::max(std::min(pad.size.x, pad.size.y) * 0.5f, 1.0f);
    glm::vec2 v = (point - pad.center()) / radius;
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    return length < deadZone ? glm::vec2(0.0f) : v;
}

void VirtualJoystick::update() {
    const tw::Input& input = engine().input();
    const glm::vec2 screen(tw::screenPixels(engine()));
    const auto* rect = gameObject().getComponent<tw::RectTransform>();
    const tw::UiRect pad = rect != nullptr ? rect->screenRect(screen) : tw::layoutFrame(gameObject(), screen).rect();

    const tw::Touch* holding = nullptr;
    for (int i = 0; i < input.touchCount(); ++i) {
        const tw::Touch& touch = input.getTouch(i);
        // Once finger_ is set, other touches are ignored, even later ones in this same loop.
        if (finger_ && touch.fingerId == *finger_) holding = &touch;
        else if (!finger_ && touch.phase == tw::TouchPhase::Began && pad.contains(touch.position)) {
            finger_ = touch.fingerId;
            holding = &touch;
        }
    }
    // A held finger missing from the touch list also counts as released.
    if (holding == nullptr || holding->phase == tw::TouchPhase::Ended || holding->phase == tw::TouchPhase::Canceled) {
        finger_.reset();
        value_ = {std::clamp(input.getAxis(horizontalAxis), -1.0f, 1.0f), std::clamp(input.getAxis(verticalAxis), -1.0f, 1.0f)};
    } else {
        value_ = dragValue(holding->position, pad);
    }
    placeKnob();
}

void VirtualJoystick::placeKnob() {
    tw::RectTransform* k = knob.get();
    const auto* rect = gameObject().getComponent<tw::RectTransform>();
    if (k == nullptr || rect == nullptr) return;
    k->setAnchoredPosition(value_ * rect->size(glm::vec2(tw::screenPixels(engine()))) * 0.5f * knobTravel);
}

void VirtualJoystick::onDisable() {
    // Clearing the value before placeKnob() sends the knob back to the centre.
    finger_.reset();
    value_ = glm::vec2(0.0f);
    placeKnob();
}

float joystickAxis(tw::Engine& engine, std::string_view name) {
    // Pads not held are skipped because they only mirror the input axes and could hide a held pad.
    // A held pad resting in its dead zone still answers, with 0.
    for (const VirtualJoystick* pad : engine.findObjectsOfType<VirtualJoystick>())
        if (pad->isActiveAndEnabled() && pad->held())
            if (std::optional<float> v = pad->axis(name)) return *v;
    return engine.input().getAxis(name);
}
