/*
 * Drives one light from a single endless coroutine, started once with the component.
 */
#include "game/missions/rain_lights.hpp"

void RainLights::start() { startRoutine(flashes()); }

tw::Routine RainLights::flashes() {
    // With `minTime` 0.1 and `maxTime` 5, flashes begin at about 5.0 s and 5.2 s, and the next
    // pair at 10.3 s: the wait closing one cycle is also the lead-in to the next.
    co_await tw::wait::seconds(maxTime);
    for (;;) {
        rLight->intensity = maxIntensity;
        co_await tw::wait::seconds(minTime);
        rLight->intensity = 0.0f;
        co_await tw::wait::seconds(minTime);
        rLight->intensity = maxIntensity;
        co_await tw::wait::seconds(minTime);
        rLight->intensity = 0.0f;
        co_await tw::wait::seconds(maxTime);
    }
}
