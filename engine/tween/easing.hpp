#pragma once
// Easing curves for tweens. Linear and out-bounce are tweeny's; the spring is ours, written as a
// tweeny easing (a callable taking the progress 0..1, the start and the end value).
#include <functional>

namespace tw {

enum class Ease { Linear, Spring, OutBounce };

/// The spring's shape: 0 at 0, exactly 1 at 1; it rushes past the target, swings back and forth
/// around it with a shrinking swing, and comes to rest on it at 1.
float springCurve(float t);

/// The spring as a tweeny easing: start + (end − start) × springCurve(progress).
struct SpringEasing {
    template <class T>
    static T run(float progress, T start, T end) {
        return static_cast<T>(start + (end - start) * springCurve(progress));
    }
    template <class T>
    T operator()(float progress, T start, T end) const {
        return run(progress, start, end);
    }
};
inline constexpr SpringEasing spring{};

/// The curve of `ease` as a tweeny easing of floats.
std::function<float(float, float, float)> easingFunction(Ease ease);

/// The eased fraction of the way at `progress` (0..1): easingFunction(ease)(progress, 0, 1).
float easeValue(Ease ease, float progress);

}  // namespace tw
