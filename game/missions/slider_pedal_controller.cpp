/*
 * Turns a slider into a pedal-like `input` between -1 and 1. The slider gives only the direction;
 * the rates of change come from the shared car settings, read anew on each call.
 */
#include "game/missions/slider_pedal_controller.hpp"

#include <algorithm>

#include "engine/loop/engine.hpp"
#include "kits/carcontroller/car_settings.hpp"

namespace {

// Slider positions from -0.2 to 0.2, both ends included, count as released.
constexpr float kDeadZone = 0.2f;

}  // namespace

void SliderPedalController::describe(tw::TypeBuilder<SliderPedalController>& t) {
    t.field("mainSlider", &SliderPedalController::mainSlider)
        .field("input", &SliderPedalController::input)
        .field("pressing", &SliderPedalController::pressing)
        .op("OnPress", &SliderPedalController::OnPress)
        .op("getValue", &SliderPedalController::getValue)
        .op("sliderValue", &SliderPedalController::sliderValue);
}

float SliderPedalController::sensitivity() const { return CarSettings::of(engine()).buttonSensitivity; }

float SliderPedalController::gravity() const { return CarSettings::of(engine()).buttonGravity; }

float SliderPedalController::getValue() {
    value = mainSlider->value();
    return value;
}

void SliderPedalController::sliderValue() {
    const float v = mainSlider->value();
    const float dt = static_cast<float>(engine().time().fixedDeltaTime());
    if (v > kDeadZone && v <= 1.0f) input += dt * sensitivity();
    else if (v < -kDeadZone && v >= -1.0f) input -= dt * gravity();
    else input = 0.0f;
    input = std::clamp(input, -1.0f, 1.0f);
}
