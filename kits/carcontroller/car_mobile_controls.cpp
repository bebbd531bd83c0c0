/*
 * Works out the demands afresh on each call and keeps no state; throttle and brake take the
 * stronger of button and pedal, not their sum.
 */
#include "kits/carcontroller/car_mobile_controls.hpp"

#include <algorithm>

#include "kits/carcontroller/car_pedal_input.hpp"

namespace {

float valueOf(const tw::Ref<CarControlButton>& button) {
    const CarControlButton* b = button.get();
    return b != nullptr && b->isActiveAndEnabled() ? std::clamp(b->input, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

float CarMobileControls::pedalValue() const {
    const tw::Component* c = pedal.get();
    if (c == nullptr || !c->isActiveAndEnabled()) return 0.0f;
    const auto* p = dynamic_cast<const CarPedalInput*>(c);
    return p != nullptr ? std::clamp(p->pedalInput(), -1.0f, 1.0f) : 0.0f;
}

float CarMobileControls::throttle() const { return std::max(valueOf(gasButton), std::max(pedalValue(), 0.0f)); }

// A pedal at -0.6 gives 0.6 here and 0 as throttle, so the pedal never asks for both.
float CarMobileControls::brake() const { return std::max(valueOf(brakeButton), std::max(-pedalValue(), 0.0f)); }

// Opposite buttons subtract: right at 1 and left at 0.4 steer 0.6 to the right.
float CarMobileControls::steer() const { return valueOf(rightButton) - valueOf(leftButton); }

float CarMobileControls::handbrake() const { return valueOf(handbrakeButton); }
