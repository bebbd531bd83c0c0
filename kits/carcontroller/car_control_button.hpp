#pragma once
// A held button of the on-screen control set (throttle, brake, left, right, handbrake). While a
// finger is down on it `input` rises toward 1 at the kit's button sensitivity; once released it
// falls back to 0 at the kit's button gravity.
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"

class CarControlButton : public tw::Component, public tw::PointerEvents {
    TW_COMPONENT(CarControlButton, tw::Component)
public:
    /// The control value, 0 to 1.
    float input = 0.0f;
    /// True while a finger is down on the button.
    bool pressing = false;

    void onPointerDown() override { pressing = true; }
    void onPointerUp() override { pressing = false; }

    static void describe(tw::TypeBuilder<CarControlButton>& t) {
        t.field("input", &CarControlButton::input).field("pressing", &CarControlButton::pressing);
    }

protected:
    void update() override;
    void onDisable() override;
};
