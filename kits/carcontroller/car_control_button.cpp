#include "kits/carcontroller/car_control_button.hpp"

#include "engine/loop/engine.hpp"
#include "kits/carcontroller/car_settings.hpp"

void CarControlButton::update() {
    const CarSettings& settings = CarSettings::of(engine());
    input = rampToward(input, pressing ? 1.0f : 0.0f, settings.buttonSensitivity, settings.buttonGravity,
                       static_cast<float>(engine().time().deltaTime()));
}

void CarControlButton::onDisable() {
    // A hidden button cannot be let go of: it lets go by itself.
    pressing = false;
    input = 0.0f;
}
