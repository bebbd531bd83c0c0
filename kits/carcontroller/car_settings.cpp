/*
 * Keeps one settings object per engine, made on first request, and moves control values toward a
 * goal at a limited rate.
 */
#include "kits/carcontroller/car_settings.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/loop/engine.hpp"

CarSettings& CarSettings::of(tw::Engine& engine) {
    if (auto* s = engine.service<CarSettings>()) return *s;
    auto s = std::make_shared<CarSettings>();
    engine.provide<CarSettings>(s);
    return *s;
}

float rampToward(float value, float goal, float rise, float fall, float dt) {
    // From 0.5 toward 1 the value grows; from -0.5 toward 1 it falls back first.
    const bool growing = goal != 0.0f && value * goal >= 0.0f && std::abs(goal) > std::abs(value);
    const float step = (growing ? rise : fall) * dt;
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}
