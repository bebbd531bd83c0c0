#pragma once
// The mission progress bar: its fill shows `currentValue` against `MaxValue` (the farming
// tasks write `currentValue`). Starting it sets the time scale to 1.
//
// Progress comes in small float steps (1000 steps of 0.05 sum to 49.9995, not 50), so the bar
// counts as full within a ten-thousandth of its maximum.
#include "engine/core/ref.hpp"
#include "engine/loop/engine.hpp"
#include "engine/ui/image.hpp"

class Sliderfilling : public tw::Component {
    TW_COMPONENT(Sliderfilling, tw::Component)
public:
    tw::Ref<tw::Image> Healthbar;
    float MaxValue = 50.0f;
    float currentValue = 0.0f;

    /// False once the bar has been full.
    bool isOnce() const { return IsOnce; }
    /// Whether `currentValue` has reached `MaxValue` (within a ten-thousandth of it).
    bool isFull() const { return currentValue >= MaxValue * (1.0f - kFullTolerance); }

    static constexpr float kFullTolerance = 1e-4f;

    static void describe(tw::TypeBuilder<Sliderfilling>& t) {
        t.field("Healthbar", &Sliderfilling::Healthbar)
            .field("MaxValue", &Sliderfilling::MaxValue)
            .field("currentValue", &Sliderfilling::currentValue);
    }

protected:
    void start() override {
        IsOnce = true;
        engine().time().setTimeScale(1.0);
    }
    void update() override {
        tw::Image& bar = *Healthbar;
        bar.fillAmount = currentValue / MaxValue;
        if (isFull()) IsOnce = false;
    }

private:
    bool IsOnce = true;
};
