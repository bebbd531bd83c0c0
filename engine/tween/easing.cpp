#include "engine/tween/easing.hpp"

#include <cmath>
#include <numbers>

#include "engine/tween/tweeny_include.hpp"

namespace tw {

float springCurve(float t) {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A damped swing about the target: the envelope (1 − t)·e^(−4t) falls to 0 at t = 1, so the
    // curve ends on the target exactly; the first swing peaks about 17 % past it near t = 1/3.
    constexpr float damping = 4.0f;
    constexpr float swing = 3.0f * std::numbers::pi_v<float>;
    return 1.0f - (1.0f - t) * std::exp(-damping * t) * std::cos(swing * t);
}

std::function<float(float, float, float)> easingFunction(Ease ease) {
    switch (ease) {
        case Ease::Spring: return SpringEasing::run<float>;
        case Ease::OutBounce: return tweeny::easing::bounceOut.run<float>;
        case Ease::Linear: break;
    }
    return tweeny::easing::linear.run<float>;
}

float easeValue(Ease ease, float progress) { return easingFunction(ease)(progress, 0.0f, 1.0f); }

}  // namespace tw
