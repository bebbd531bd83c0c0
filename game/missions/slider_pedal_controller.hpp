#pragma once
// A spring-loaded pedal on a slider (range -1..1) for the car-controller kit's on-screen
// control set, which reads `input`. On every physics step `input` ramps up at the kit's button
// sensitivity while the slider is pushed past 0.2, down at the kit's button gravity while it is
// pulled back past -0.2, and snaps to 0 whenever the slider is inside that dead zone.
#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/slider.hpp"
#include "kits/carcontroller/car_pedal_input.hpp"

class SliderPedalController : public tw::Component, public tw::PointerEvents, public CarPedalInput {
    TW_COMPONENT(SliderPedalController, tw::Component)
public:
    tw::Ref<tw::Slider> mainSlider;
    /// The control value, -1..1.
    float input = 0.0f;
    /// True while a finger is down on the control; it takes no part in the update.
    bool pressing = false;

    /// The rates of the ramps, per second: the kit's button sensitivity and gravity.
    float sensitivity() const;
    float gravity() const;

    void onPointerDown() override { pressing = true; }
    void onPointerUp() override { pressing = false; }
    void OnPress(bool isPressed) { pressing = isPressed; }
    /// Reads the slider's value, remembers it and returns it.
    float getValue();
    /// One update of `input` over one physics step.
    void sliderValue();

    float pedalInput() const override { return input; }

    static void describe(tw::TypeBuilder<SliderPedalController>& t);

protected:
    void fixedUpdate() override { sliderValue(); }

private:
    float value = 0.0f;
};
