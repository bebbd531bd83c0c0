#pragma once
// The on-screen joystick: a round pad of the interface (a RectTransform) with a knob that a
// finger drags; the mouse is finger 0, so it drags it too. The pad gives two virtual axes,
// "Horizontal" and "Vertical" by default, each -1..1:
//
//   while a finger holds it   the knob's offset from the pad's centre over the pad's radius,
//                             kept within the unit circle, 0 inside the dead zone;
//   otherwise                 the engine's input axes of the same names: the keyboard's arrows
//                             and W A S D, a game controller's stick, a script's `axis`.
//
// A finger holds the pad from the frame it goes down inside the pad's rectangle until it
// lifts, wherever it moves meanwhile. The knob (optional) shows the value either way.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tw {
class Engine;
}

class VirtualJoystick : public tw::Component {
    TW_COMPONENT(VirtualJoystick, tw::Component)
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// The knob, placed at the value within the pad; optional.
    tw::Ref<tw::RectTransform> knob;
    /// Values shorter than this (a fraction of the radius) count as 0.
    float deadZone = 0.1f;
    /// How far the knob moves from the centre at full deflection, as a fraction of the pad's
    /// half size.
    float knobTravel = 0.6f;

    /// The value now: x on `horizontalAxis`, y on `verticalAxis`.
    glm::vec2 value() const { return value_; }
    /// True while a finger holds the pad.
    bool held() const { return finger_.has_value(); }
    /// The value on the axis `name`, or nothing when this pad does not give that axis.
    std::optional<float> axis(std::string_view name) const;

    static void describe(tw::TypeBuilder<VirtualJoystick>& t);

protected:
    /// Follows the fingers, works out the value and places the knob.
    void update() override;
    /// A hidden pad lets go of its finger and gives 0.
    void onDisable() override;

private:
    /// The drag value of a finger at `point` on a pad whose rectangle is `pad`.
    glm::vec2 dragValue(glm::vec2 point, const tw::UiRect& pad) const;
    void placeKnob();

    std::optional<int> finger_;
    glm::vec2 value_{0.0f};
};

/// The virtual axis `name` (-1..1) as the game reads it: the value of the first live joystick
/// a finger holds that gives this axis, else the engine's input axis of that name.
float joystickAxis(tw::Engine& engine, std::string_view name);
