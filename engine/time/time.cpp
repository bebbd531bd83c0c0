/*
 * Each frame turns real seconds into a capped, scaled step and banks it in an accumulator, from
 * which whole physics steps are paid out for the caller to run.
 */
#include "engine/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace tw {

Time::Time(const TimeSettings& s)
    : fixedDeltaTime_(s.fixedDeltaTime), maximumDeltaTime_(s.maximumDeltaTime), targetFrameRate_(s.targetFrameRate) {}

void Time::setFixedDeltaTime(double dt) {
    if (dt > 0 && std::isfinite(dt)) fixedDeltaTime_ = dt;
}

void Time::setTimeScale(double scale) {
    if (scale >= 0 && std::isfinite(scale)) timeScale_ = scale;
}

int Time::beginFrame(double realSeconds) {
    // Negative and NaN both become 0: `std::max` keeps its first argument when the comparison is
    // false.
    realSeconds = std::max(0.0, realSeconds);
    ++frameCount_;
    realTime_ += realSeconds;
    unscaledDeltaTime_ = std::min(realSeconds, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    // A tiny tolerance keeps steps from slipping a frame through rounding (50 steps of 0.02
    // must fit in one second of frames).
    const double eps = fixedDeltaTime_ * 1e-6;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 gives 2 steps and leaves 0.01 for the next frame.
    while (accumulator_ + eps >= fixedDeltaTime_) {
        accumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

void Time::beginPhysicsStep() {
    fixedTime_ += fixedDeltaTime_;
    inPhysicsStep_ = true;
}

void Time::endPhysicsStep() { inPhysicsStep_ = false; }

}  // namespace tw
