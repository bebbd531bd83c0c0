#pragma once
// The on-screen control set of the car-controller kit, one per scene: the throttle, brake and
// reverse, left, right and handbrake buttons, and a pedal (any component that implements
// CarPedalInput) whose positive values add throttle and negative values brake. Every control is
// optional. Controls that are hidden give nothing.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "kits/carcontroller/car_control_button.hpp"

class CarMobileControls : public tw::Component {
    TW_COMPONENT(CarMobileControls, tw::Component)
public:
    tw::Ref<CarControlButton> gasButton;
    tw::Ref<CarControlButton> brakeButton;
    tw::Ref<CarControlButton> leftButton;
    tw::Ref<CarControlButton> rightButton;
    tw::Ref<CarControlButton> handbrakeButton;
    /// A component implementing CarPedalInput; others are ignored.
    tw::Ref<tw::Component> pedal;

    /// The demands now: throttle and brake 0..1, steering -1 (left) .. 1 (right), handbrake 0..1.
    float throttle() const;
    float brake() const;
    float steer() const;
    float handbrake() const;

    static void describe(tw::TypeBuilder<CarMobileControls>& t) {
        t.field("gasButton", &CarMobileControls::gasButton)
            .field("brakeButton", &CarMobileControls::brakeButton)
            .field("leftButton", &CarMobileControls::leftButton)
            .field("rightButton", &CarMobileControls::rightButton)
            .field("handbrakeButton", &CarMobileControls::handbrakeButton)
            .field("pedal", &CarMobileControls::pedal);
    }

private:
    /// The pedal's value, 0 when there is none or it is hidden.
    float pedalValue() const;
};
