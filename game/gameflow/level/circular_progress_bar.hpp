#pragma once
// A ring that fills over a fixed time: empty whenever it is enabled, then full after `time`
// seconds of game time.
#include <algorithm>

#include "engine/core/ref.hpp"
#include "engine/loop/engine.hpp"
#include "engine/ui/image.hpp"

class CircularProgressBar : public tw::Component {
    TW_COMPONENT(CircularProgressBar, tw::Component)
public:
    /// The filled ring.
    tw::Ref<tw::Image> circularSilder;
    /// Seconds to fill.
    float time = 1.0f;

    static void describe(tw::TypeBuilder<CircularProgressBar>& t) {
        t.field("circularSilder", &CircularProgressBar::circularSilder).field("time", &CircularProgressBar::time);
    }

protected:
    void onEnable() override { circularSilder->fillAmount = 0.0f; }
    void update() override {
        tw::Image& ring = *circularSilder;
        ring.fillAmount = std::min(1.0f, ring.fillAmount + static_cast<float>(engine().time().deltaTime()) / time);
    }
};
