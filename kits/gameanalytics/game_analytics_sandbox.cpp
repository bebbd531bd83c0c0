/*
 * Reads the tracking prompt's answer and delay from the sandbox table, with the struct's initial
 * values as fallbacks.
 */
#include "kits/gameanalytics/game_analytics_sandbox.hpp"

#include "engine/platform/sandbox_settings.hpp"

GameAnalyticsSandbox GameAnalyticsSandbox::read(const tw::SandboxSettings& t) {
    GameAnalyticsSandbox s;
    s.trackingAnswer = t.choice("tracking_answer", s.trackingAnswer, {"authorized", "denied", "restricted", "not_determined"});
    s.trackingLatencySeconds = t.number("tracking_latency", s.trackingLatencySeconds, 0, 600);
    return s;
}
